// Proof at start-up that the home directory takes new files.
#pragma once

// Creates a file of a name nobody else uses in the home directory, writes one byte, closes and
// deletes it; throws message 4790 naming the directory when that cannot be done.
void ProveHomeWritable();
