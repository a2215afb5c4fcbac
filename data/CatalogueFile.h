#pragma once

#include <QString>

namespace boxcraft {

// What can be told of the catalogue before the engine opens it. The engine writes to a file it
// opens, even to one it then refuses, so a damaged or cut-short file is found by reading its
// header here, read-only. The engine's lock files are mapped into memory: in a folder without room
// their first use would end the program (SIGBUS) instead of failing, so the room is checked first.
enum class CatalogueProblem {
    None,
    Missing,  // no such file
    Damaged,  // not a database of the engine's, or cut short
    NoRoom,   // the engine's lock folder is (nearly) full
    NoFolder, // no private folder for the engine's locks
};

struct CatalogueInspection
{
    CatalogueProblem problem = CatalogueProblem::None;
    QString detail; // what was wrong (the header, the folder and its free space…), for the message
};

// Room the engine's lock files need in their folder.
inline constexpr qint64 kEngineLockRoomBytes = 16 * 1024 * 1024;

// Free bytes where `folder` lies; -1 when that cannot be told.
qint64 freeBytes(const QString& folder);

// Prepares the engine's lock folder (prepareEmbeddedEngine) and checks its room, then reads the
// file's header without writing: the header page's type, the on-disk structure, the page size,
// and a length that is a whole number of pages.
CatalogueInspection inspectCatalogue(const QString& path);

} // namespace boxcraft
