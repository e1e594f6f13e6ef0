#pragma once
// The backend's tables. Every data table has a user_id column; every query of user data
// filters by it, so one user never sees another's rows.
namespace plannora {
class Database;
void createSchema(Database& db);
void clearAllData(Database& db);  // the test hook's empty database
}  // namespace plannora
