// One running instance per user: a later start hands over to the first one.
#pragma once

// True when an instance of the named program already runs for this user; it has been asked to
// bring its first visible top-level window, and that window's last active popup, to the top.
// Otherwise this process becomes the instance that later starts find, and the answer is false.
// The meeting point is a local socket in $XDG_RUNTIME_DIR (else /tmp, named with the user id);
// KOLVI_INSTANCE_DIR overrides the directory.
bool ActivatePreviousInstance(const char* programName);

// The socket path that ActivatePreviousInstance uses for the name.
const char* InstanceSocketPath(const char* programName);
