// The user's signatures by name (compared without regard to case), loaded from "SIG.DAT" in
// the home directory and saved back there with the body files whose text changed.
#pragma once

#include <array>
#include <list>
#include <string>

#include "store/signature.h"

class SignatureTable {
 public:
  // Loads "SIG.DAT"; a missing file gives an empty table.
  SignatureTable();

  Signature* Find(const std::string& name);
  // False when the name is taken.
  bool Add(const Signature& signature);
  // False unless the old name exists and the new one is free or names the same signature.
  bool Rename(const std::string& oldName, const std::string& newName);
  // False only when the signature's body file name names no regular file.
  bool SetText(const std::string& name, const std::string& text, const std::string& fileName);
  void Delete(const std::string& name);
  // When anything changed: writes "SIG.DAT", then the body files whose text changed. Throws
  // message 4789 or 4788; the files are replaced only when written whole.
  void Save();

  bool IsModified() const { return modified; }

 private:
  friend class SignatureTableIter;
  static constexpr std::size_t kBuckets = 111;
  using Bucket = std::list<Signature>;

  Bucket& BucketOf(const std::string& name);
  void Load();
  void WriteSignatureFile() const;
  void WriteChangedBodyFiles() const;

  std::array<Bucket, kBuckets> buckets;
  bool modified = false;
};

// Visits every signature once, bucket by bucket.
class SignatureTableIter {
 public:
  explicit SignatureTableIter(SignatureTable& table);
  bool IsValid() const { return bucket < SignatureTable::kBuckets; }
  void Next();
  const std::string& GetName() const { return position->GetName(); }
  Signature& Get() const { return *position; }

 private:
  void SkipEmptyBuckets();

  SignatureTable& table;
  std::size_t bucket = 0;
  SignatureTable::Bucket::iterator position;
};
