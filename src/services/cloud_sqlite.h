// The cloud database in one SQLite file. Every game on the machine that opens the same file shares one tree, and hears
// the changes that the others make.
//
// The tree is kept as its leaves: one row for each text, number or flag, keyed by its whole path, so that a node and
// all below it are one range of keys. Every write also counts up the file's revision, which each client's worker
// looks at while it has listeners, to find out that another client or another process has changed something.
#pragma once

#include <memory>
#include <string>

#include "services/cloud_database.h"

namespace mirvo {

/// A client of the database in that file, which is made, with its folders and schema, when it is not there yet.
std::unique_ptr<CloudDatabase> MakeSqlite(std::string file);

}  // namespace mirvo
