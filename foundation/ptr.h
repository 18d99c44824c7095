// Shared owning pointers: holders share one counted body, and the last holder to let go deletes
// the object. Ptr<T> owns one object (deleted with delete); PtrA<T> owns a block of plain
// elements taken with std::malloc (freed with std::free, no element destructor runs).
#pragma once

#include <cstdint>
#include <cstdlib>

struct PtrBaseX {
  void* object;
  std::uint32_t count;
};

class PtrBase {
 public:
  PtrBase& operator=(const PtrBase& other) {
    Assign(other);
    return *this;
  }

  // Shares the other holder's body.
  void Assign(const PtrBase& other);
  // Points this holder at `object`. A sole holder keeps its body (deleting the old object when
  // asked); a shared body stays with the other holders and this one gets a new body.
  void Replace(void* object, bool deleteOld);
  void Reset(void* object) { Replace(object, true); }
  // Gives the object up without deleting it; other holders of the body keep it.
  void* Detach();

 protected:
  explicit PtrBase(void* object);
  PtrBase(const PtrBase& other);
  virtual ~PtrBase() = default;

  // Every holder's destructor calls it, while the holder still knows how to delete its object.
  void Release();
  virtual void DeleteObject(void* object) = 0;

  void* object_;

 private:
  PtrBaseX* body_;
};

template <class T, void (*Delete)(T*)>
class PtrHolder : public PtrBase {
 public:
  explicit PtrHolder(T* object = nullptr) : PtrBase(object) {}
  PtrHolder(const PtrHolder& other) = default;
  PtrHolder& operator=(const PtrHolder& other) = default;
  ~PtrHolder() override { Release(); }

  T* operator->() const { return static_cast<T*>(object_); }
  T& operator*() const { return *static_cast<T*>(object_); }
  operator T*() const { return static_cast<T*>(object_); }

  void Replace(T* object, bool deleteOld) { PtrBase::Replace(object, deleteOld); }
  void Reset(T* object) { PtrBase::Reset(object); }
  T* Detach() { return static_cast<T*>(PtrBase::Detach()); }

 protected:
  void DeleteObject(void* object) override { Delete(static_cast<T*>(object)); }
};

template <class T>
void PtrDeleteOne(T* object) {
  delete object;
}
template <class T>
void PtrFreeBlock(T* block) {
  std::free(block);
}

template <class T>
class Ptr : public PtrHolder<T, &PtrDeleteOne<T>> {
 public:
  using PtrHolder<T, &PtrDeleteOne<T>>::PtrHolder;
};

template <class T>
class PtrA : public PtrHolder<T, &PtrFreeBlock<T>> {
 public:
  using PtrHolder<T, &PtrFreeBlock<T>>::PtrHolder;
};
