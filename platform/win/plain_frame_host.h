// A plain desktop window for each top-level window, with its title and a close box, and
// nothing inside: what the placeholder application shows before the window layer is in place.
#pragma once

// Gives every top-level window created from now on such a desktop window.
void UsePlainFrameWindows();
