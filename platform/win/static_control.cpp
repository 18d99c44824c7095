// The STATIC class: text (left, centred, right, with '&' mnemonics unless SS_NOPREFIX), icons
// (STM_SETICON) and the black, gray and white rectangles and frames. A static takes no focus and
// no clicks; it paints itself with the colours its parent answers to WM_CTLCOLORSTATIC.
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdlib>

#include "platform/win/cursor_internal.h"
#include "platform/win/gdi_internal.h"
#include "platform/win/standard_control.h"
#include "platform/win/toolkit_text.h"

namespace {

class StaticWidget : public QWidget {
 public:
  DWORD style = 0;
  QString text;
  HICON icon = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    DWORD type = style & SS_TYPEMASK;
    QRect r = rect();
    auto colour = [](int index) {
      COLORREF c = GetSysColor(index);
      return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    switch (type) {
      case SS_BLACKRECT:
      case SS_GRAYRECT:
      case SS_WHITERECT:
        painter.fillRect(r, colour(type == SS_BLACKRECT ? COLOR_WINDOWFRAME : type == SS_GRAYRECT ? COLOR_BTNSHADOW : COLOR_WINDOW));
        return;
      case SS_BLACKFRAME:
      case SS_GRAYFRAME:
      case SS_WHITEFRAME:
        painter.setPen(colour(type == SS_BLACKFRAME ? COLOR_WINDOWFRAME : type == SS_GRAYFRAME ? COLOR_BTNSHADOW : COLOR_WINDOW));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        return;
      case SS_ICON:
        if (IconObject* object = icon ? FindIcon(icon) : nullptr; object && object->image) painter.drawImage(0, 0, *object->image);
        return;
      default:
        break;
    }
    // Laid out as DrawText measures it, which is how dialogs size their texts.
    UINT format = DT_EXPANDTABS;
    if (type == SS_CENTER) format |= DT_CENTER;
    else if (type == SS_RIGHT) format |= DT_RIGHT;
    if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) format |= DT_WORDBREAK;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.setFont(font());
    PaintTextLines(painter, r, text, format);
  }
};

class StaticControl : public StandardControl {
 public:
  StaticControl(HWND hwnd, const CREATESTRUCT& create) : StandardControl(hwnd), widget_(new StaticWidget) {
    widget_->style = static_cast<DWORD>(create.style);
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget_->setFocusPolicy(Qt::NoFocus);
    SetWidget(widget_);
    if ((widget_->style & SS_TYPEMASK) == SS_ICON && create.lpszName && *create.lpszName) {
      // The template names the icon by its resource number.
      long id = std::strtol(create.lpszName, nullptr, 10);
      if (id > 0) SetIcon(LoadIcon(create.hInstance, MAKEINTRESOURCE(static_cast<WORD>(id))));
    } else {
      TextChanged();
    }
  }

  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case STM_SETICON: {
        HICON old = widget_->icon;
        SetIcon(reinterpret_cast<HICON>(wParam));
        return reinterpret_cast<LRESULT>(old);
      }
      case STM_GETICON:
        return reinterpret_cast<LRESULT>(widget_->icon);
      default:
        return StandardControl::Message(msg, wParam, lParam);
    }
  }

 protected:
  bool TakesFocus() const override { return false; }
  LRESULT DialogCode(const MSG*) const override { return DLGC_STATIC; }
  void TextChanged() override {
    widget_->text = WindowText();
    widget_->style = Style();
    widget_->update();
  }
  UINT ColorMessage() const override { return WM_CTLCOLORSTATIC; }
  // Frames are hollow: what lies inside them shows.
  bool PaintsBackground() const override {
    const DWORD type = Style() & SS_TYPEMASK;
    return type != SS_BLACKFRAME && type != SS_GRAYFRAME && type != SS_WHITEFRAME;
  }

 private:
  void SetIcon(HICON icon) {
    widget_->icon = icon;
    if (IconObject* object = icon ? FindIcon(icon) : nullptr; object && object->image) {
      // An icon static takes the icon's size, as on Windows.
      SetWindowPos(Handle(), nullptr, 0, 0, object->image->width(), object->image->height(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    widget_->update();
  }

  StaticWidget* widget_;
};

const bool kStaticRegistered = RegisterStandardControlClass(
    "STATIC", [](HWND hwnd, const CREATESTRUCT& create) -> std::unique_ptr<StandardControl> {
      return std::make_unique<StaticControl>(hwnd, create);
    });

}  // namespace
