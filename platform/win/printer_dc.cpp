// Printer DCs over Qt's print support. The GDI opens a painter for every drawing call, which a
// printer cannot take (each painter would start a document), so a page is drawn into pictures
// that remember the calls and are played onto the one painter of the document in order.
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "platform/win/gdi_internal.h"
#include "platform/win/platform_init.h"
#include "platform/win/windows.h"

namespace {

// A picture that measures like the printer's page.
class PagePicture : public QPicture {
 public:
  // Keeps a reference to the printer, which must outlive every picture.
  explicit PagePicture(const QPrinter& printer) : printer_(printer) {}

 protected:
  // Size and resolution come from the printer so that layout and text measuring done on the
  // picture fit the page; physical and logical resolution are given as equal. Other metrics stay
  // those of a picture.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return printer_.width();
      case PdmHeight: return printer_.height();
      case PdmWidthMM: return printer_.widthMM();
      case PdmHeightMM: return printer_.heightMM();
      case PdmDpiX:
      case PdmPhysicalDpiX: return printer_.logicalDpiX();
      case PdmDpiY:
      case PdmPhysicalDpiY: return printer_.logicalDpiY();
      default: return QPicture::metric(m);
    }
  }

 private:
  const QPrinter& printer_;
};

// Carries a document through Begin, NewPage, Flush and End or Abort. The painter exists exactly
// while a document is open, and pageOpen decides whether finished pictures are played or dropped.
class PrinterTarget : public DcTarget {
 public:
  explicit PrinterTarget(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
  // A document still open when its DC goes is dropped, never half sent.
  ~PrinterTarget() override {
    if (painter_) Abort();
  }

  QImage* Image() override { return nullptr; }
  // Each call hands out a new picture, after playing those already finished. The pointer stays
  // owned by the queue and is valid until a later flush or clear removes the picture.
  QPaintDevice* Device() override {
    Flush();
    pending_.push_back(std::make_unique<PagePicture>(*printer_));
    return pending_.back().get();
  }
  void Geometry(QPoint& origin, QRegion& visible) override {
    origin = QPoint();
    visible = QRegion(0, 0, printer_->width(), printer_->height());
  }
  int LogPixels() const override { return printer_->logicalDpiY(); }
  bool DeletedByDeleteDC() const override { return true; }

  QPrinter& Printer() { return *printer_; }
  bool Printing() const { return painter_ != nullptr; }
  bool pageOpen = false;
  int pagesDone = 0;
  ABORTPROC abortProc = nullptr;

  // On failure the painter is dropped again, so Printing() stays false and StartDoc can be
  // retried.
  bool Begin() {
    painter_ = std::make_unique<QPainter>();
    if (painter_->begin(printer_.get())) return true;
    painter_.reset();
    return false;
  }
  // The flush runs while no page is open, so anything drawn between pages is discarded instead of
  // reaching the next one. Starting the document already opened the first page; only later pages
  // ask the printer for a new one.
  bool NewPage() {
    Flush();
    pending_.clear();
    return pagesDone == 0 || printer_->newPage();
  }
  // Plays every finished picture onto the document, in the order they were drawn.
  void Flush() {
    // Stops at the first picture still being painted, even if later ones are finished, because
    // playing those first would change the drawing order.
    while (!pending_.empty() && !pending_.front()->paintingActive()) {
      if (painter_ && pageOpen && !pending_.front()->isNull()) Play(*pending_.front());
      pending_.pop_front();
    }
  }
  // A picture plays back enlarged from the default resolution of pictures to the printer's,
  // although it was drawn in the printer's units: the painter shrinks it back.
  void Play(const QPicture& picture) {
    const QPicture plain;
    painter_->save();
    // If pictures default to 96 dpi and the printer has 300, the factor is 96 / 300 = 0.32, which
    // cancels the enlargement of 300 / 96.
    painter_->scale(qreal(plain.logicalDpiX()) / printer_->logicalDpiX(), qreal(plain.logicalDpiY()) / printer_->logicalDpiY());
    painter_->drawPicture(0, 0, picture);
    painter_->restore();
  }
  bool End() {
    Flush();
    pending_.clear();
    bool ok = painter_ && painter_->end();
    painter_.reset();
    return ok;
  }
  // Does nothing beyond clearing the queue when no document is open. The printer is aborted before
  // the painter ends, since ending the painter would otherwise complete the document. A partly
  // written PDF is deleted.
  void Abort() {
    pending_.clear();
    if (!painter_) return;
    printer_->abort();
    painter_->end();
    painter_.reset();
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
      QFile::remove(printer_->outputFileName());
  }

 private:
  // Declared first and therefore destroyed last: the painter and the pictures below both refer to
  // the printer.
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::deque<std::unique_ptr<PagePicture>> pending_;
};

// Gives nullptr for an unknown handle and for a DC with another kind of target, which is how the
// functions below reject DCs that are not printers.
PrinterTarget* TargetOf(HDC handle) {
  DeviceContext* dc = FindDC(handle);
  return dc ? dynamic_cast<PrinterTarget*>(dc->target.get()) : nullptr;
}

// The slash decides: "/tmp/page.pdf" is a file, while "LPT1:" or a bare "page.pdf" is not.
bool IsFilePath(LPCSTR output) { return output && std::strchr(output, '/'); }

void SetPdfOutput(QPrinter& printer, LPCSTR path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromUtf8(path));
}

}  // namespace

// A file path takes precedence over the device name and needs no installed printer. Otherwise a
// null or empty device means the default printer, and the result is nullptr when no printer is
// found. No document starts before StartDoc.
HDC CreateDC(LPCSTR, LPCSTR device, LPCSTR output, const void*) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // A resolution that keeps the pictures of a page small and text measurable to a fine step.
  printer->setResolution(300);
  // The origin is the corner of the printable area, not of the paper.
  printer->setFullPage(false);
  if (IsFilePath(output)) {
    SetPdfOutput(*printer, output);
  } else {
    QPrinterInfo info = device && *device ? QPrinterInfo::printerInfo(QString::fromUtf8(device)) : QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    printer->setPrinterName(info.printerName());
  }
  auto target = std::make_shared<PrinterTarget>(std::move(printer));
  HDC handle = CreateTargetDC(target, nullptr, nullptr);
  return handle;
}

BOOL IsPrinterDC(HDC dc) { return TargetOf(dc) != nullptr; }

// Name and output file are set before Begin, because a QPrinter's output cannot be changed while
// it is printing. A path given here replaces the output chosen in CreateDC.
int StartDoc(HDC dc, const DOCINFO* docInfo) {
  PrinterTarget* target = TargetOf(dc);
  if (!target || target->Printing()) return SP_ERROR;
  if (docInfo && docInfo->lpszDocName) target->Printer().setDocName(QString::fromUtf8(docInfo->lpszDocName));
  if (docInfo && IsFilePath(docInfo->lpszOutput)) SetPdfOutput(target->Printer(), docInfo->lpszOutput);
  target->pagesDone = 0;
  return target->Begin() ? 1 : SP_ERROR;
}

int StartPage(HDC dc) {
  PrinterTarget* target = TargetOf(dc);
  if (!target || !target->Printing() || target->pageOpen) return SP_ERROR;
  if (!target->NewPage()) return SP_ERROR;
  target->pageOpen = true;
  return 1;
}

int EndPage(HDC dc) {
  PrinterTarget* target = TargetOf(dc);
  if (!target || !target->pageOpen) return SP_ERROR;
  // Must come before pageOpen is cleared, or the page's last pictures would be dropped instead of
  // played.
  target->Flush();
  target->pageOpen = false;
  ++target->pagesDone;
  // The abort procedure is asked after each page; an answer of zero drops the whole document,
  // including pages already played.
  if (target->abortProc && !target->abortProc(dc, 0)) {
    target->Abort();
    return SP_APPABORT;
  }
  return 1;
}

int EndDoc(HDC dc) {
  PrinterTarget* target = TargetOf(dc);
  if (!target || !target->Printing()) return SP_ERROR;
  // Closes a page left open. That can run the abort procedure and end the document, hence the
  // second check of Printing().
  if (target->pageOpen) EndPage(dc);
  if (!target->Printing()) return SP_APPABORT;
  return target->End() ? 1 : SP_ERROR;
}

// Succeeds on any printer DC, even with no document open.
int AbortDoc(HDC dc) {
  PrinterTarget* target = TargetOf(dc);
  if (!target) return SP_ERROR;
  target->pageOpen = false;
  target->Abort();
  return 1;
}

int SetAbortProc(HDC dc, ABORTPROC proc) {
  PrinterTarget* target = TargetOf(dc);
  if (!target) return SP_ERROR;
  target->abortProc = proc;
  return 1;
}

// Without a buffer it returns the name's length, not counting the final zero. With one, the name
// is cut to fit: "Laser" in 5 bytes becomes "Lase" and returns 4.
int GetDefaultPrinterName(LPSTR buffer, int size) {
  std::string name = QPrinterInfo::defaultPrinterName().toStdString();
  if (!buffer || size <= 0) return static_cast<int>(name.size());
  std::size_t n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

namespace {

void CopyOut(const QString& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  QByteArray bytes = text.toUtf8();
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, bytes.constData(), n);
  buffer[n] = '\0';
}

}  // namespace

// Headless runs accept at once and leave both buffers as they are, as does a cancelled dialog,
// which returns FALSE.
BOOL ChoosePrinterDialog(HWND, LPSTR device, int deviceSize, LPSTR output, int outputSize) {
  if (IsHeadless()) return TRUE;
  QPrinter printer;
  if (device && *device) printer.setPrinterName(QString::fromUtf8(device));
  if (output && *output) SetPdfOutput(printer, output);
  QPrintDialog dialog(&printer);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dialog.exec() != QDialog::Accepted) return FALSE;
  CopyOut(printer.printerName(), device, deviceSize);
  // An empty output records that a real printer was chosen, so a path left from an earlier choice
  // does not linger.
  CopyOut(printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString(), output, outputSize);
  return TRUE;
}
