// The program's one socket class: a non-blocking WinSock socket that runs one operation at a time
// (a host lookup, a connect, a send, the reception of one line or of a whole reply) and ends each
// with exactly one call of OnOpDone, OnOpError or OnOpTimeout. Owners never wait: they start an
// operation and react in those virtual operations. Results that arise inside a starting call are
// posted, so an owner's handler is never re-entered from a call it made itself.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "foundation/stopwatch.h"
#include "online/win_sock_session.h"

// Takes the bytes of a multi-line reply (the receiving streams of the online tasks).
class WinSockReceiver {
 public:
  virtual ~WinSockReceiver() = default;
  // Non-zero to go on, zero when the data has ended.
  virtual int OnData(const char* bytes, int count) = 0;
  // After OnData answered zero: how many of the bytes of that call were the data's; the rest
  // is what the peer sent after it.
  virtual int TakenAtEnd(int count) const { return count; }
};

class WinSocket {
 public:
  enum Operation : WORD { IDLE, GETHOSTBYNAME, GETHOSTBYADDR, CONNECT, SEND, READLINE, READSTREAM, TIMER };
  enum Kind { kTcp = 0, kUdp = 1 };
  // A read takes up to this much: a fetch of many headers costs its system calls per read.
  static constexpr int kBufferSize = 65536;
  static constexpr int kSendChunk = 1024;
  static constexpr DWORD kPollSilenceMs = 5000;

  // Joins the session and creates a socket of the kind.
  WinSocket(WinSockSession& session, int kind);
  // Joins the session without a socket; the owner creates one or takes an accepted handle.
  explicit WinSocket(WinSockSession& session);
  // Closes the socket and leaves the session; never throws.
  virtual ~WinSocket();
  WinSocket(const WinSocket&) = delete;
  WinSocket& operator=(const WinSocket&) = delete;

  // Owners call it to report a failure with a ready text.
  virtual void OnFailure(WORD operation, const std::string& text);
  // First for every socket event.
  virtual void OnSelectMsg(WORD event, WORD error);
  // An event other than CLOSE arrived with an error.
  virtual void OnSelectError(WORD event, WORD error);
  virtual void OnRead();
  virtual void OnWrite();
  virtual void OnAccept();
  virtual void OnConnect();
  virtual void OnClose();
  virtual void OnOpDone(WORD operation);
  virtual void OnOpTimeout(WORD operation);
  virtual void OnOpError(WORD operation, WORD error);
  // Bytes just sent from a stream.
  virtual void OnSendProgress(int bytes);
  virtual void OnPoll();

  // The session window deletes this object after the current message (asked once).
  void DeleteLater();

  // WinSock wrappers; failures throw XError 4805 with the error's text.
  void Create(int kind);
  void Select();
  void Connect(DWORD address, WORD port, DWORD limitMs);
  // Binds the port (network byte order) on the local address (network byte order; every one
  // by default) and listens.
  void Listen(WORD port, int backlog, DWORD address = INADDR_ANY);
  // A newly accepted connection, or INVALID_SOCKET when none is waiting.
  SOCKET Accept();
  void Close();
  bool IsOpen() const { return handle_ != INVALID_SOCKET; }
  SOCKADDR_IN GetSockName();
  // The port of a named service, in network byte order.
  void GetServByName(const char* service, const char* protocol, WORD& port);
  std::string GetHostName();

  // Operations; each cancels the current one first. A limit of 0 (or 0xFFFFFFFF) is none.
  void LookupHost(const std::string& name, DWORD limitMs, bool retryWhenNotFound);
  void LookupAddress(DWORD address, DWORD limitMs);
  void SendText(const char* text, DWORD limitMs, bool clearInput);
  void SendBytes(const char* bytes, int count, DWORD limitMs, bool clearInput);
  // Sends the stream from its position to its end; the stream must outlive the operation.
  void SendStreamFrom(std::istream& stream, DWORD limitMs, bool clearInput);
  // A limit of 0 keeps the operation without a limit and without restarting the stopwatches.
  void ReadLine(bool clearInput, DWORD limitMs);
  void ReadStream(WinSockReceiver* receiver, bool clearInput, DWORD limitMs);
  // Ends only by its limit.
  void StartTimer(DWORD limitMs);
  // Ends the current operation without calling anything.
  void CancelOp();

  // After a finished lookup.
  InternetHost HostFromLookup() const;
  std::string LookedUpName() const;
  // The line of the last finished READLINE, without CR LF.
  const std::string& LastLine() const { return lastLine_; }

  // Entries for the session window.
  void HandleSelectMsg(LPARAM lParam, bool polling);
  void HandleAsyncMsg(LPARAM lParam);
  void DispatchPostedResult(LPARAM lParam);
  void Poll();

  SOCKET Handle() const { return handle_; }
  // Takes over a handle made elsewhere (an accepted connection).
  void Attach(SOCKET handle, bool connected);
  WORD Operation() const { return operation_; }
  HANDLE AsyncTask() const { return task_; }
  bool IsConnected() const { return connected_; }
  WinSockSession& Session() const { return session_; }

  // The debug log is open and Debugging/WinsockLog is set.
  static bool IsTraceOn();
  // Writes one line to the debug log.
  static void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

 protected:
  void BeginOp(WORD operation, DWORD limitMs);
  bool IsOpTimedOut() const;
  void PostResult(LPARAM lParam);
  void PostSelectEvent(WORD event);
  void ReportSendError();
  int Recv(char* buffer, int length);
  // Sends the short reply (if any) on a just-accepted connection and closes it; never throws.
  void RefuseAccepted(SOCKET handle, const std::string& reply);

 private:
  void StartLookup(WORD operation, DWORD limitMs, bool retrying);
  void BeginSend(DWORD limitMs, bool clearInput);
  void ClearInput();
  // Input the owner no longer wants goes; a close that waited behind it is passed on.
  void DropInput();
  // The peer's close, once every complete line before it has been taken.
  void EndPendingClose();
  void TakeLine();
  // The first count bytes of the input are taken.
  void TakeInput(int count);
  void SetDontLinger(SOCKET s);
  void TraceResult(bool trace, int result);

  WinSockSession& session_;
  SOCKET handle_ = INVALID_SOCKET;
  WORD operation_ = IDLE;
  DWORD limit_ = 0;
  DWORD lastLimit_ = 0;  // the limit the last operation began with
  Stopwatch activity_{true};  // the time limit runs on it
  Stopwatch events_{true};    // the poll's silence runs on it
  HANDLE task_ = nullptr;
  bool connected_ = false;
  std::istream* sendStream_ = nullptr;
  std::unique_ptr<char[]> sendBuffer_;
  int sendPos_ = 0;
  int sendSize_ = 0;
  int pending_ = 0;
  alignas(HOSTENT) char buffer_[kBufferSize];
  int begin_ = 0;  // buffer_[begin_, fill_) is the input not yet taken
  int fill_ = 0;
  bool droppingLine_ = false;  // the buffer overflowed: the rest of that line goes too
  bool closePending_ = false;  // the peer closed with input still in the buffer
  WinSockReceiver* receiver_ = nullptr;
  std::string lastLine_;
  std::string hostName_;
  bool retryWhenNotFound_ = false;
  DWORD lookupAddress_ = 0;
  bool lookupWaiting_ = false;
  bool deletePosted_ = false;
};
