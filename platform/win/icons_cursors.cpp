// Icons and cursors: loading, drawing, and the one cursor shown.
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <map>
#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/win/cursor_internal.h"
#include "platform/win/gdi_internal.h"
#include "platform/win/image_resources.h"

namespace {

// Owns icons and cursors alike, keyed by handle. The map is never deleted, so a lookup from a
// static destructor at exit still finds it.
std::unordered_map<HICON, std::unique_ptr<IconObject>>& Icons() {
  static auto* icons = new std::unordered_map<HICON, std::unique_ptr<IconObject>>();
  return *icons;
}

HICON Register(std::unique_ptr<IconObject> icon) {
  // The object's address serves as the handle; it is taken before the move and stays valid until
  // the entry is erased.
  HICON handle = reinterpret_cast<HICON>(icon.get());
  Icons()[handle] = std::move(icon);
  return handle;
}

// An integer resource id travels in the pointer value itself. Both loaders check IS_INTRESOURCE
// first, so narrowing to a WORD loses nothing.
WORD IdOf(LPCSTR name) { return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)); }

std::unique_ptr<IconObject> FromResource(ImageResourceKind kind, WORD id) {
  const ImageResourceEntry* entry = FindImageResource(kind, id);
  if (!entry) return nullptr;
  auto icon = std::make_unique<IconObject>();
  // ARGB32 gives the image an alpha channel, which keeps its transparent pixels transparent when
  // drawn.
  icon->image = std::make_unique<QImage>(QImage(entry->xpm).convertToFormat(QImage::Format_ARGB32));
  // An XPM that cannot be read counts as a missing resource, so the loaders go on to the system's
  // images.
  if (icon->image->isNull()) return nullptr;
  icon->hotspotX = entry->hotspotX;
  icon->hotspotY = entry->hotspotY;
  return icon;
}

// The same id means different things for cursors and icons: 32513 is the text beam here and the
// critical sign in SystemIcon. This is why each loader keeps a cache of its own.
std::optional<Qt::CursorShape> SystemShape(WORD id) {
  switch (id) {
    case 32512: return Qt::ArrowCursor;
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32640: return Qt::SizeAllCursor;
    case 32641: return Qt::ArrowCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    default: return std::nullopt;
  }
}

std::optional<QStyle::StandardPixmap> SystemIcon(WORD id) {
  switch (id) {
    case 32512: return QStyle::SP_DesktopIcon;
    case 32513: return QStyle::SP_MessageBoxCritical;
    case 32514: return QStyle::SP_MessageBoxQuestion;
    case 32515: return QStyle::SP_MessageBoxWarning;
    case 32516: return QStyle::SP_MessageBoxInformation;
    default: return std::nullopt;
  }
}

// Loaded icons and cursors are made once and shared, as loaded resources are.
HICON Shared(std::map<WORD, HICON>& cache, WORD id, const std::function<std::unique_ptr<IconObject>()>& make) {
  auto it = cache.find(id);
  if (it != cache.end()) return it->second;
  std::unique_ptr<IconObject> icon = make();
  // A failure is not cached, so a later call tries again. An icon asked for before the application
  // object exists can thus still load afterwards.
  if (!icon) return nullptr;
  // Marks the object so that Destroy refuses it; otherwise the cache would go on handing out a
  // handle whose object is gone.
  icon->shared = true;
  return cache[id] = Register(std::move(icon));
}

HCURSOR gCursor = nullptr;
// The cursor shows while this is zero or more. From 0, one hide gives -1 and the observer receives
// nullptr; two hides need two shows before it receives the cursor again.
int gShowCount = 0;
CursorObserver gObserver = nullptr;
// Empty until a position is noted or set; from then on GetCursorPos answers from here and no
// longer asks Qt.
std::optional<POINT> gCursorPos;

// The observer gets nullptr both when the count hides the cursor and when no cursor is set, so it
// cannot tell the two apart.
void Notify() {
  if (gObserver) gObserver(gShowCount >= 0 ? gCursor : nullptr);
}

}  // namespace

IconObject::IconObject() = default;
IconObject::~IconObject() = default;

IconObject* FindIcon(HICON handle) {
  auto it = Icons().find(handle);
  return it == Icons().end() ? nullptr : it->second.get();
}

// The program's images come first; the system's ids (from 32512) are not used by resources.
HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  // Only integer ids are served; a resource named by a string gives nullptr.
  if (!name || !IS_INTRESOURCE(name)) return nullptr;
  static std::map<WORD, HICON> cache;
  WORD id = IdOf(name);
  return Shared(cache, id, [id]() -> std::unique_ptr<IconObject> {
    if (auto own = FromResource(ImageResourceKind::Cursor, id)) return own;
    auto shape = SystemShape(id);
    if (!shape) return nullptr;
    auto icon = std::make_unique<IconObject>();
    // A system cursor carries a shape and no image, so ToQCursor can use it but DrawIcon returns
    // FALSE for it.
    icon->shape = *shape;
    return icon;
  });
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  if (!name || !IS_INTRESOURCE(name)) return nullptr;
  static std::map<WORD, HICON> cache;
  WORD id = IdOf(name);
  return Shared(cache, id, [id]() -> std::unique_ptr<IconObject> {
    if (auto own = FromResource(ImageResourceKind::Icon, id)) return own;
    auto standard = SystemIcon(id);
    // The standard icons come from the application's style, so there must be an application
    // object.
    if (!standard || !qApp) return nullptr;
    auto icon = std::make_unique<IconObject>();
    int size = 32;
    icon->image = std::make_unique<QImage>(
        QApplication::style()->standardIcon(*standard).pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32));
    return icon;
  });
}

namespace {
BOOL Destroy(HICON handle) {
  IconObject* icon = FindIcon(handle);
  if (!icon || icon->shared) return FALSE;
  // Cleared along with the object, so that GetCursor does not return a handle that no longer
  // resolves.
  if (gCursor == handle) gCursor = nullptr;
  Icons().erase(handle);
  return TRUE;
}
}  // namespace

BOOL DestroyCursor(HCURSOR cursor) { return Destroy(cursor); }
BOOL DestroyIcon(HICON icon) { return Destroy(icon); }

BOOL DrawIcon(HDC handle, int x, int y, HICON iconHandle) {
  DeviceContext* dc = FindDC(handle);
  IconObject* icon = FindIcon(iconHandle);
  if (!dc || !icon || !icon->image) return FALSE;
  QPainter painter;
  // When no painter opens, the call still reports success but skips NoteDrawn, as no pixels
  // changed.
  if (!OpenPainter(*dc, painter)) return TRUE;
  painter.drawImage(QPoint(x, y), *icon->image);
  // Ended before NoteDrawn, so the drawing is complete by the time the changed area is reported.
  painter.end();
  NoteDrawn(*dc, QRect(QPoint(x, y), icon->image->size()));
  return TRUE;
}

// Turns a handle into a Qt cursor, with the arrow for null or unknown handles. A shape of zero or
// more wins; a negative one means the object came from a resource, and FromResource returns only
// objects with a valid image.
QCursor ToQCursor(HCURSOR handle) {
  IconObject* icon = FindIcon(handle);
  if (!icon) return QCursor(Qt::ArrowCursor);
  if (icon->shape >= 0) return QCursor(static_cast<Qt::CursorShape>(icon->shape));
  return QCursor(QPixmap::fromImage(*icon->image), icon->hotspotX, icon->hotspotY);
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = gCursor;
  gCursor = cursor;
  // Setting the same cursor again stays silent, so repeated calls cost the observer nothing.
  // ShowCursor, by contrast, notifies on every call, even when the count goes from 1 to 2 and
  // nothing visible changes.
  if (old != cursor) Notify();
  return old;
}

HCURSOR GetCursor() { return gCursor; }

int ShowCursor(BOOL show) {
  gShowCount += show ? 1 : -1;
  Notify();
  return gShowCount;
}

// Holds a single observer: a new one replaces the old and nullptr ends the reports. It is not told
// the present cursor, only what the next notification brings.
void SetCursorObserver(CursorObserver observer) { gObserver = observer; }

void NoteCursorPos(int x, int y) { gCursorPos = POINT{x, y}; }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  if (gCursorPos) {
    *point = *gCursorPos;
  } else {
    QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
  }
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  QCursor::setPos(x, y);
  // The requested position is recorded too, so GetCursorPos returns it even where the platform
  // does not let a program move the pointer.
  gCursorPos = POINT{x, y};
  return TRUE;
}
