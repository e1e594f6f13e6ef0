/*
 * Builds the SQLite tables and indexes, and can empty them again. Most data hangs from users
 * through references with ON DELETE CASCADE: schedules own occurrences and subtasks, sessions own
 * access and refresh tokens, and conversations own messages. The cascades work only on a
 * connection where SQLite's foreign keys are switched on. createSchema must have run before
 * clearAllData, which deletes from tables it expects to exist.
 */
#include "backend/store/schema.h"

#include "backend/store/database.h"

namespace plannora {

// Can run on every start, since each CREATE has IF NOT EXISTS. For the same reason a column added
// to a CREATE TABLE here does not reach a database that already has the table; that needs an ALTER
// TABLE of its own. The closing UPDATE can be repeated as well: it picks only rows whose data is
// of type text, and after the cast the type is blob. The cast matters for sizes, as SQLite's
// length() counts characters in a text but bytes in a blob: "é" in UTF-8 is 1 as text and 2 as a
// blob.
void createSchema(Database& db) {
  // Some links have no reference, so no cascade follows them. schedules.subject_id may name a
  // subject that is gone, subtasks.calendar_id is plain text, and one_time_codes and link_tokens
  // outlive their user unless deleted by hand. The primary key of one_time_codes allows one code
  // per email and purpose, so a new code must replace the old. users.email is unique but may be
  // null, and SQLite accepts many nulls there. A query can use the partial index occurrences_tasks
  // only if its own conditions include entity_type = 'TASK' and deleted = 0.
  db.execScript(R"SQL(
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY, email TEXT UNIQUE, password_hash TEXT NOT NULL DEFAULT '',
  first_name TEXT NOT NULL DEFAULT '', last_name TEXT NOT NULL DEFAULT '',
  email_verified INTEGER NOT NULL DEFAULT 0, provider TEXT NOT NULL DEFAULT '',
  picture TEXT NOT NULL DEFAULT '', dob TEXT NOT NULL DEFAULT '',
  role TEXT NOT NULL DEFAULT 'USER', login_flow INTEGER NOT NULL DEFAULT 1,
  guest_session_id TEXT UNIQUE, is_guest INTEGER NOT NULL DEFAULT 0,
  fcm_token TEXT NOT NULL DEFAULT '', pending_email TEXT,
  created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS access_tokens (
  token_hash TEXT PRIMARY KEY, session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL, expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS refresh_tokens (
  token_hash TEXT PRIMARY KEY, session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL, expires_at INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS one_time_codes (
  email TEXT NOT NULL, purpose TEXT NOT NULL, code_hash TEXT NOT NULL, expires_at INTEGER NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0, user_id TEXT NOT NULL, PRIMARY KEY (email, purpose));
CREATE TABLE IF NOT EXISTS link_tokens (
  token_hash TEXT PRIMARY KEY, email TEXT NOT NULL, purpose TEXT NOT NULL, user_id TEXT NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS link_tokens_email ON link_tokens(email, purpose);
CREATE TABLE IF NOT EXISTS outbox (
  id INTEGER PRIMARY KEY AUTOINCREMENT, to_addr TEXT NOT NULL, subject TEXT NOT NULL,
  body TEXT NOT NULL, code TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS settings (
  user_id TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE, json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS academic_years (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  parent_id TEXT REFERENCES academic_years(id) ON DELETE CASCADE, json TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS academic_years_user ON academic_years(user_id, parent_id);
CREATE TABLE IF NOT EXISTS subjects (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL DEFAULT '', color TEXT NOT NULL DEFAULT '', photo TEXT NOT NULL DEFAULT '',
  icon TEXT NOT NULL DEFAULT '', created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS subjects_user ON subjects(user_id);
CREATE TABLE IF NOT EXISTS schedules (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  entity_type TEXT NOT NULL, type TEXT NOT NULL, subject_id TEXT, academic INTEGER NOT NULL DEFAULT 0,
  json TEXT NOT NULL, search_text TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS schedules_user ON schedules(user_id, entity_type);
CREATE TABLE IF NOT EXISTS occurrences (
  id TEXT PRIMARY KEY, schedule_id TEXT NOT NULL REFERENCES schedules(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL, entity_type TEXT NOT NULL,
  start_time TEXT NOT NULL, end_time TEXT NOT NULL, orig_start TEXT NOT NULL,
  completed INTEGER NOT NULL DEFAULT 0, percentage TEXT NOT NULL DEFAULT '0',
  pinned INTEGER NOT NULL DEFAULT 0, meta_json TEXT, detached INTEGER NOT NULL DEFAULT 0,
  deleted INTEGER NOT NULL DEFAULT 0, lettered_day TEXT, lettered_week TEXT,
  created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS occurrences_user_start ON occurrences(user_id, start_time);
CREATE INDEX IF NOT EXISTS occurrences_schedule ON occurrences(schedule_id);
-- The profile's counts and streak read a student's tasks alone, from this index only.
CREATE INDEX IF NOT EXISTS occurrences_tasks ON occurrences(user_id, completed, start_time, entity_type, deleted)
  WHERE entity_type = 'TASK' AND deleted = 0;
CREATE TABLE IF NOT EXISTS subtasks (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  schedule_id TEXT NOT NULL REFERENCES schedules(id) ON DELETE CASCADE, calendar_id TEXT NOT NULL,
  type TEXT NOT NULL, title TEXT NOT NULL, due_date TEXT NOT NULL, percentage TEXT NOT NULL,
  completed INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS subtasks_schedule ON subtasks(schedule_id);
CREATE TABLE IF NOT EXISTS ical_feeds (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  title TEXT NOT NULL, url TEXT NOT NULL, created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS ical_feed_copies (
  feed_id TEXT PRIMARY KEY REFERENCES ical_feeds(id) ON DELETE CASCADE, url TEXT NOT NULL,
  body TEXT NOT NULL, fetched_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS uploads (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  file_name TEXT NOT NULL, content_type TEXT NOT NULL,
  data BLOB NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS parent_join_codes (
  id TEXT PRIMARY KEY, parent_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE, code TEXT NOT NULL,
  status TEXT NOT NULL, stage TEXT NOT NULL, scanned_by TEXT, student_id TEXT, connected_at INTEGER,
  expires_at INTEGER NOT NULL, created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS parent_join_codes_code ON parent_join_codes(code);
CREATE INDEX IF NOT EXISTS parent_join_codes_parent ON parent_join_codes(parent_id, status);
CREATE TABLE IF NOT EXISTS parent_invitations (
  id TEXT PRIMARY KEY, parent_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE, email TEXT NOT NULL,
  name TEXT NOT NULL, token_hash TEXT NOT NULL, status TEXT NOT NULL, expires_at INTEGER NOT NULL,
  last_sent_at INTEGER NOT NULL, created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS parent_invitations_email ON parent_invitations(email, status);
CREATE INDEX IF NOT EXISTS parent_invitations_token ON parent_invitations(token_hash);
CREATE TABLE IF NOT EXISTS parent_links (
  parent_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  student_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE, connected_at INTEGER NOT NULL,
  PRIMARY KEY (parent_id, student_id));
CREATE INDEX IF NOT EXISTS parent_links_student ON parent_links(student_id);
CREATE TABLE IF NOT EXISTS parent_follow_ups (
  parent_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  occurrence_id TEXT NOT NULL REFERENCES occurrences(id) ON DELETE CASCADE, created_at INTEGER NOT NULL,
  PRIMARY KEY (parent_id, occurrence_id));
CREATE TABLE IF NOT EXISTS parent_entry_notes (
  parent_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  occurrence_id TEXT NOT NULL REFERENCES occurrences(id) ON DELETE CASCADE, note TEXT NOT NULL,
  name TEXT NOT NULL, email TEXT NOT NULL, updated_at INTEGER NOT NULL,
  PRIMARY KEY (parent_id, occurrence_id));
CREATE TABLE IF NOT EXISTS notification_settings (
  user_id TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE, json TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS chat_conversations (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  title TEXT NOT NULL DEFAULT '', created_at INTEGER NOT NULL, last_message_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS chat_conversations_user ON chat_conversations(user_id, last_message_at);
CREATE TABLE IF NOT EXISTS chat_messages (
  id TEXT PRIMARY KEY, conversation_id TEXT NOT NULL REFERENCES chat_conversations(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL, seq INTEGER NOT NULL, role TEXT NOT NULL, content TEXT NOT NULL,
  created_at INTEGER NOT NULL, actions_json TEXT NOT NULL DEFAULT '[]', outcome TEXT);
CREATE INDEX IF NOT EXISTS chat_messages_conversation ON chat_messages(conversation_id, seq);
-- Files stored as text by earlier versions become the bytes they are, so they count in full.
UPDATE uploads SET data = CAST(data AS BLOB) WHERE typeof(data) = 'text';
)SQL");
}

// Deletes rows and leaves tables and indexes in place, in one transaction, so that other
// connections do not see a half-emptied database. The AUTOINCREMENT counter of outbox is not reset
// by a DELETE, so its ids go on from the last one used.
void clearAllData(Database& db) {
  db.transaction([&] {
    // users comes last because many tables refer to it, and tokens come before their sessions.
    // ical_feed_copies is not in the list: its rows go by the cascade from ical_feeds. The
    // parents' notes and follow-ups refer to occurrences, which are deleted earlier, so the
    // cascade may already have removed them. A new table must either be added here or cascade from
    // one that is listed.
    for (const char* table : {"chat_messages", "chat_conversations", "subtasks", "occurrences", "schedules", "subjects", "academic_years",
                              "settings", "notification_settings", "ical_feeds", "uploads",
                              "parent_entry_notes", "parent_follow_ups", "parent_links", "parent_invitations", "parent_join_codes",
                              "access_tokens", "refresh_tokens", "sessions", "one_time_codes", "link_tokens",
                              "outbox", "users"}) {
      // The name is joined into the text because SQL placeholders can stand for values but not for
      // tables.
      db.exec(std::string("DELETE FROM ") + table);  // fixed table names, no request data
    }
  });
}

}  // namespace plannora
