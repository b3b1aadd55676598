#pragma once

// The names of the temporary files a write of one target uses in its folder
// when a temporary file needs a name (no O_TMPFILE there, or the moment
// before a rename). They follow from the target's name, so a write killed
// half-way leaves at most one such file per target, and the next write of
// that target finds it and reuses or removes it. A writer holds a lock on
// its temporary file while it lives: a locked one belongs to a running
// write and is left alone, an unlocked one is stale.

#include <string>
#include <string_view>

namespace fsi {

// The temporary name of `slot` (0, 1, ...) for `targetName`.
std::string TemporarySlotName(std::string_view targetName, int slot);

// A new temporary file for `targetName` in the folder `folderFd`, open for
// writing and locked, a stale one reused when there is one; its name in
// `name`. -1 with errno set when none could be made. Stale temporaries of
// the target other than the one taken are removed.
int CreateSlotTemporary(int folderFd, std::string_view targetName, std::string& name);

// Gives the open, locked file `fd` a temporary name of `targetName` by a
// hard link (an O_TMPFILE file before its rename); false with errno set.
bool LinkSlotTemporary(int folderFd, int fd, std::string_view targetName, std::string& name);

// Removes the stale temporaries of `targetName`.
void RemoveStaleTemporaries(int folderFd, std::string_view targetName);

// Takes the lock that marks `fd` as the temporary file of a running write.
bool LockTemporary(int fd);

}  // namespace fsi
