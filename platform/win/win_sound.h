// Sounds: a WAV file played asynchronously by the desktop's sound player. There are no sound
// aliases here: a name that is no WAV file plays the default beep instead.
#pragma once

#include "platform/win/windows.h"

constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_MEMORY = 0x0004;
constexpr UINT SND_LOOP = 0x0008;
constexpr UINT SND_NOSTOP = 0x0010;

// TRUE when the sound (or the default beep in its place) sounded; FALSE with SND_NODEFAULT
// when the file cannot play, and with SND_NOSTOP while another sound plays. A null name stops
// the sound that plays.
BOOL sndPlaySound(LPCSTR sound, UINT flags);
