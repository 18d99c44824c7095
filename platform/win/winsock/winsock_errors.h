// The calling thread's WinSock error and the translation of POSIX failures into WinSock codes.
#pragma once

int WinSockLastError();
void SetWinSockLastError(int code);

// errno values; a connect in progress is WinSock's would-block.
int WinSockErrorFromErrno(int error);
// getaddrinfo and getnameinfo results.
int WinSockErrorFromLookup(int result);
