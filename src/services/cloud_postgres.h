// The cloud database on a PostgreSQL server, which players on different machines share. The tree is kept as one row for
// each of its nodes, keyed by the node's path, with indexes that answer the ordered and limited queries without reading
// every child; a write tells every client through the server's notifications, so that their child listeners hear it at
// once.
//
//   std::unique_ptr<CloudDatabase> db = MakePostgres("postgresql://mirvo@db.example:5432/mirvo");
//
// Keep the password out of the url: libpq takes it from `PGPASSWORD`, from the file that `PGPASSFILE` names, or from a
// `passfile` parameter of the url. The url is logged without any password that it holds.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/cloud_database.h"

namespace mirvo {

/// Connects when the first request needs it, and again after the connection was lost.
std::unique_ptr<CloudDatabase> MakePostgres(const std::string& url);

/// The url with its password, if it holds one, left out: what may be logged.
std::string RedactedDatabaseUrl(std::string_view url);

}  // namespace mirvo
