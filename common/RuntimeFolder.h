#pragma once

#include <QString>

namespace boxcraft {

// Makes `path` a private folder of this user: created with mode 0700 when missing; an existing
// one must be a real folder (not a link) owned by this user, and is narrowed to 0700. Anything
// else is refused with a reason: another user's folder in a shared place could watch or replace
// what the programs keep there.
bool preparePrivateFolder(const QString& path, QString* error);

// Names the runtime folder of the program that started this one (a companion), so that both use
// the same; every child process inherits it.
inline constexpr char kRuntimeFolderVariable[] = "BOXCRAFT_RUNTIME_DIR";

// The per-user folder for the programs' runtime files (the database engine's locks, the link
// sockets): $XDG_RUNTIME_DIR/boxcraft, prepared as above. Without a runtime directory, the folder
// the starting program named (kRuntimeFolderVariable), else a folder of this process with a
// random name made in the temporary folder (mkdtemp, removed at exit): a fixed name there could be
// taken first by another user, and nothing would start. Empty when it cannot be had, with the
// reason in *error.
QString privateRuntimeFolder(QString* error);

// Removes the folder privateRuntimeFolder() made, now (a program that ends without running its
// exit handlers); nothing when it made none.
void removeMadeRuntimeFolder();

} // namespace boxcraft
