// The framework's file open and save dialogs over GetOpenFileName and GetSaveFileName.
#pragma once

#include <memory>

#include "platform/framework/common_dialog.h"
#include "platform/framework/res_id.h"

class TOpenSaveDialog : public TCommonDialog {
 public:
  // What the dialog starts from and what it gives back.
  struct TData {
    // filter: pairs of a description and patterns separated by '|' ("Text (*.txt)|*.txt|");
    // customFilter and initialDir are the caller's buffers, used as they are when the dialog
    // runs; the file name buffer holds maxPath bytes (80 when 0).
    TData(DWORD flags = 0, const char* filter = nullptr, char* customFilter = nullptr, char* initialDir = nullptr,
          const char* defExt = nullptr, int maxPath = 0, int filterIndex = 0);
    TData(const TData&) = delete;
    TData& operator=(const TData&) = delete;
    virtual ~TData();
    void SetFilter(const char* filter);

    DWORD Flags;
    DWORD Error = 0;
    char* FileName;
    char* Filter = nullptr;
    char* CustomFilter;
    int FilterIndex;
    char* InitialDir;
    char* DefExt = nullptr;
    int MaxPath;

   private:
    std::unique_ptr<char[]> fileName_;
    std::unique_ptr<char[]> filter_;
    std::unique_ptr<char[]> defExt_;
  };

  TOpenSaveDialog(TWindow* parent, TData& data, TResId templateId = 0, const char* title = nullptr,
                  TModule* module = nullptr);

  // The common dialog accepted a file name (its checks passed; ofn holds the name): true lets
  // the dialog close, false keeps it open.
  virtual bool EvFileNameOK();
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  TData& Data;

 protected:
  // Runs the layer's dialog over ofn; the flags and the filter index come back into Data.
  int RunDialog(bool save);
  OPENFILENAME ofn;
};

class TFileOpenDialog : public TOpenSaveDialog {
 public:
  TFileOpenDialog(TWindow* parent, TData& data, TResId templateId = 0, const char* title = nullptr,
                  TModule* module = nullptr);

 protected:
  int DoExecute() override;
};

class TFileSaveDialog : public TOpenSaveDialog {
 public:
  TFileSaveDialog(TWindow* parent, TData& data, TResId templateId = 0, const char* title = nullptr,
                  TModule* module = nullptr);

 protected:
  int DoExecute() override;
};
