/*
 * Counts holders in a shared PtrBaseX, while each holder also keeps its own copy of the object
 * pointer that must change together with its body.
 */
#include "foundation/ptr.h"

PtrBase::PtrBase(void* object) : object_(object), body_(new PtrBaseX{object, 1}) {}

PtrBase::PtrBase(const PtrBase& other) : object_(other.object_), body_(other.body_) { ++body_->count; }

void PtrBase::Assign(const PtrBase& other) {
  if (body_ == other.body_) return;
  ++other.body_->count;
  Release();
  body_ = other.body_;
  object_ = other.object_;
}

void PtrBase::Replace(void* object, bool deleteOld) {
  // With a shared body deleteOld has no effect, since the other holders still use the old object.
  if (body_->count == 1) {
    if (deleteOld && body_->object) DeleteObject(body_->object);
    body_->object = object;
  } else {
    auto* fresh = new PtrBaseX{object, 1};
    --body_->count;
    body_ = fresh;
  }
  object_ = object;
}

void* PtrBase::Detach() {
  void* object = object_;
  Replace(nullptr, false);
  return object;
}

void PtrBase::Release() {
  if (--body_->count == 0) {
    if (body_->object) DeleteObject(body_->object);
    delete body_;
  }
}
