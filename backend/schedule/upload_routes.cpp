// Uploads: POST /upload-file stores one file (multipart part "file", with the text part
// "uploadingFor" saying what it is for) and answers the URL it is served back under,
// GET /files/<id>/<name>, to its owner only. The URL is built on the server's configured
// address, never on the request's Host header, which the client chooses. The default picture
// of what has none of its own is served to anyone, at GET /default_images/default.png.
#include "backend/http/api_error.h"
#include "backend/backend_services.h"
#include "backend/accounts/secrets.h"
#include "backend/schedule/default_picture.h"
#include "platform/core/ascii_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace plannora {

namespace {

constexpr std::size_t kMaxUploadBytes = 10 * 1024 * 1024;
// All the files of one account together; a guest (no e-mail, made in a tap) keeps less.
constexpr std::int64_t kAccountStorageBytes = 200LL * 1024 * 1024;
constexpr std::int64_t kGuestStorageBytes = 20LL * 1024 * 1024;

// Stores the upload when it fits the account's storage; 413 naming the limit otherwise.
void storeWithinQuota(Database& db, const RequestContext& ctx, const std::vector<SqlValue>& row, std::int64_t size) {
  const std::int64_t quota = ctx.isGuest ? kGuestStorageBytes : kAccountStorageBytes;
  db.transaction([&] {
    const std::int64_t used =
        db.queryOne("SELECT COALESCE(SUM(length(data)), 0) FROM uploads WHERE user_id = ?", {ctx.userId})->integer(0);
    if (used + size > quota)
      throw ApiError(413, "Your files may take up to " + std::to_string(quota / (1024 * 1024)) +
                              " MB together. Delete some to upload more.");
    // Kept as a BLOB: length() of a text stops at its first NUL byte, which would let every
    // picture count as a few bytes against the quota.
    db.exec("INSERT INTO uploads(id, user_id, file_name, content_type, data, created_at) "
            "VALUES (?,?,?,?,CAST(? AS BLOB),?)",
            row);
  });
}

// Content types served as themselves; anything else goes out as bytes to download, so an
// uploaded page or script never runs in a browser under this origin.
constexpr std::array kServedTypes = {"image/png",       "image/jpeg", "image/gif", "image/webp",
                                     "image/heic",      "image/heif", "application/pdf",
                                     "application/zip", "text/csv"};

// The last path segment of the client's name, with only plain characters kept.
std::string safeFileName(const std::string& name) {
  std::string base = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
  std::string out;
  for (unsigned char c : base)
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') out += static_cast<char>(c);
  while (!out.empty() && out.front() == '.') out.erase(out.begin());
  if (out.size() > 100) out = out.substr(out.size() - 100);
  return out.empty() ? "file" : out;
}

// "type/subtype" in lower case without parameters, or "" when it is not of that shape.
std::string mediaType(const std::string& contentType) {
  std::string type = asciiLower(contentType.substr(0, contentType.find(';')));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  const auto slash = type.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == type.size() || type.size() > 100) return {};
  for (unsigned char c : type)
    if (!std::isalnum(c) && c != '/' && c != '.' && c != '+' && c != '-') return {};
  return type;
}

}  // namespace

void registerUploadRoutes(Router& r, BackendServices& s, httplib::Server&) {
  r.post(
      "/upload-file", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    if (!req.is_multipart_form_data()) throw badRequest("Send the file as multipart/form-data");
    if (!req.has_file("file")) throw badRequest("\"file\" is required");
    const httplib::MultipartFormData file = req.get_file_value("file");
    if (file.content.empty()) throw badRequest("\"file\" is empty");
    if (file.content.size() > kMaxUploadBytes) throw badRequest("\"file\" is larger than 10 MB");
    std::string uploadingFor;
    if (req.has_file("uploadingFor")) uploadingFor = req.get_file_value("uploadingFor").content;
    if (uploadingFor.size() > 100) throw badRequest("\"uploadingFor\" is too long");
    const std::string name = safeFileName(file.filename);
    std::string type = mediaType(file.content_type);
    if (type.empty()) type = "application/octet-stream";
    const std::string id = newId();
    storeWithinQuota(s.db, ctx, {id, ctx.userId, name, type, file.content, ctx.nowMicros},
                     static_cast<std::int64_t>(file.content.size()));
    boost::json::object data{{"url", s.options.publicUrl + "/files/" + id + "/" + name},
                             {"id", id},
                             {"file_name", name},
                             {"content_type", type},
                             {"size", static_cast<std::int64_t>(file.content.size())},
                             {"uploading_for", uploadingFor}};
    return Reply{201, data, "File uploaded"};
      },
      BodySize::Upload);

  r.get(R"(/default_images/default\.png)", Access::Public, [](const httplib::Request&, RequestContext&) {
    Reply reply;
    reply.raw = std::pair{std::string("image/png"), defaultPicturePng()};
    reply.headers = {{"X-Content-Type-Options", "nosniff"}, {"Cache-Control", "public, max-age=86400"}};
    return reply;
  });

  r.get(R"(/files/([0-9a-f]+)(?:/[^/]*)?)", Access::User, [&s](const httplib::Request& req, RequestContext& ctx) {
    auto row = s.db.queryOne("SELECT file_name, content_type, data FROM uploads WHERE id = ? AND user_id = ?",
                             {std::string(req.matches[1]), ctx.userId});
    if (!row) throw notFound("File not found");
    const std::string type = row->text(1);
    const bool served = std::find(kServedTypes.begin(), kServedTypes.end(), type) != kServedTypes.end();
    Reply reply;
    reply.raw = std::pair{served ? type : std::string("application/octet-stream"), row->text(2)};
    reply.headers = {{"X-Content-Type-Options", "nosniff"},
                     {"Content-Disposition", std::string(served ? "inline" : "attachment") + "; filename=\"" +
                                                 row->text(0) + "\""}};
    return reply;
  });
}

}  // namespace plannora
