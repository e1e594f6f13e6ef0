#include "platform/core/json_stream.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value_stack.hpp>

namespace plannora::json {
namespace {

namespace bj = boost::json;
using bj::error_code;

// Routes the parser's events: into the reader of the innermost container being read, into a
// value being kept whole (a value_stack, as the tree parser builds one), or nowhere for a value
// skipped unread.
class Router {
 public:
  Router(StreamReader& root, bj::storage_ptr arena) : arena_(std::move(arena)), kept_(arena_) {
    frames_.push_back({.reader = &root});
  }

  // The exception a reader let out, which stopped the parser.
  std::exception_ptr failure() const { return failure_; }

  bool objectBegin(error_code& ec) { return containerBegin(true, ec); }
  bool arrayBegin(error_code& ec) { return containerBegin(false, ec); }

  bool objectEnd(std::size_t n, error_code& ec) {
    if (inside_ > 0) return keptEnd(true, n, ec);
    return readerEnd(ec);
  }
  bool arrayEnd(std::size_t n, error_code& ec) {
    if (inside_ > 0) return keptEnd(false, n, ec);
    return readerEnd(ec);
  }

  bool keyPart(std::string_view s) {
    if (keeping_) {
      kept().push_chars(s);
    } else if (inside_ == 0) {
      text_.append(s);
    }
    return true;
  }
  bool key(std::string_view s, error_code& ec) {
    if (keeping_) {
      kept().push_key(s);
      return true;
    }
    if (inside_ > 0) return true;
    const std::string_view whole = text_.empty() ? s : std::string_view(text_.append(s));
    const bool ok = guarded(ec, [&] { frames_.back().slot = frames_.back().reader->slotOf(whole); });
    text_.clear();
    return ok;
  }

  bool stringPart(std::string_view s) {
    if (keeping_) {
      kept().push_chars(s);
    } else if (inside_ == 0) {
      text_.append(s);
    }
    return true;
  }
  bool string(std::string_view s, error_code& ec) {
    if (keeping_) {
      kept().push_string(s);
      return true;
    }
    if (inside_ > 0) return true;
    const std::string_view whole = text_.empty() ? s : std::string_view(text_.append(s));
    return scalar(ec, [&](std::optional<bj::value>& at) { at.emplace(bj::string_view(whole.data(), whole.size()), arena_); });
  }

  template <class Number>
  bool number(Number n, error_code& ec) {
    if (keeping_) {
      if constexpr (std::is_same_v<Number, std::int64_t>) {
        kept().push_int64(n);
      } else if constexpr (std::is_same_v<Number, std::uint64_t>) {
        kept().push_uint64(n);
      } else {
        kept().push_double(n);
      }
      return true;
    }
    if (inside_ > 0) return true;
    return scalar(ec, [&](std::optional<bj::value>& at) { at.emplace(n, arena_); });
  }
  bool boolean(bool b, error_code& ec) {
    if (keeping_) {
      kept().push_bool(b);
      return true;
    }
    if (inside_ > 0) return true;
    return scalar(ec, [&](std::optional<bj::value>& at) { at.emplace(b, arena_); });
  }
  bool null(error_code& ec) {
    if (keeping_) {
      kept().push_null();
      return true;
    }
    if (inside_ > 0) return true;
    return scalar(ec, [&](std::optional<bj::value>& at) { at.emplace(nullptr, arena_); });
  }

 private:
  struct Frame {
    StreamReader* reader = nullptr;
    std::unique_ptr<StreamReader> owned;
    int slot = -1;       // objects: the slot of the member being read
    int inParent = -1;   // the slot this container fills in its parent
    bool isObject = false;
  };

  // Runs a reader's call; an exception it lets out stops the parser and is kept.
  template <class F>
  bool guarded(error_code& ec, F&& call) {
    try {
      call();
      return true;
    } catch (...) {
      failure_ = std::current_exception();
      ec = bj::error::exception;
      return false;
    }
  }

  // The slot the value starting now goes to in the innermost reader (-1: skipped).
  int targetSlot() {
    Frame& top = frames_.back();
    // The root and arrays are asked per element; an object's slot was given by its key.
    return top.isObject ? top.slot : top.reader->nextElement();
  }

  // Builds the value in the reader's place for it.
  template <class Build>
  bool scalar(error_code& ec, Build&& build) {
    const bool ok = guarded(ec, [&] {
      const int slot = targetSlot();
      if (slot < 0) return;
      StreamReader& reader = *frames_.back().reader;
      build(reader.place(slot));
      reader.filled(slot);
    });
    text_.clear();
    return ok;
  }

  bool containerBegin(bool isObject, error_code& ec) {
    if (inside_ > 0) {
      ++inside_;
      return true;
    }
    return guarded(ec, [&] {
      const int slot = targetSlot();
      if (slot < 0) {
        inside_ = 1;
        return;
      }
      std::unique_ptr<StreamReader> child = frames_.back().reader->open(slot, isObject);
      if (!child) {
        inside_ = 1;
        keeping_ = true;
        keptSlot_ = slot;
        keptStarted_ = false;
        return;
      }
      StreamReader* reader = child.get();
      frames_.push_back({.reader = reader, .owned = std::move(child), .inParent = slot, .isObject = isObject});
    });
  }

  bool keptEnd(bool isObject, std::size_t n, error_code& ec) {
    // An empty container kept whole (the common case: an entry's empty lists) is built directly.
    const bool empty = keeping_ && inside_ == 1 && !keptStarted_;
    if (keeping_ && !empty) {
      if (isObject) {
        kept().push_object(n);
      } else {
        kept().push_array(n);
      }
    }
    if (--inside_ > 0) return true;
    if (!keeping_) return true;
    keeping_ = false;
    return guarded(ec, [&] {
      StreamReader& reader = *frames_.back().reader;
      auto& at = reader.place(keptSlot_);
      if (!empty) {
        at.emplace(kept_.release());
      } else if (isObject) {
        at.emplace(bj::object(arena_));
      } else {
        at.emplace(bj::array(arena_));
      }
      reader.filled(keptSlot_);
    });
  }

  // The stack a kept container is built on, made ready at its first member or element.
  bj::value_stack& kept() {
    if (!keptStarted_) {
      kept_.reset(arena_);
      keptStarted_ = true;
    }
    return kept_;
  }

  bool readerEnd(error_code& ec) {
    return guarded(ec, [&] {
      Frame done = std::move(frames_.back());
      frames_.pop_back();
      done.reader->end();
      frames_.back().reader->close(done.inParent, *done.reader);
    });
  }

  bj::storage_ptr arena_;
  std::vector<Frame> frames_;
  std::string text_;      // a key or string that came in parts
  int inside_ = 0;        // depth inside a container kept whole or skipped
  bool keeping_ = false;  // whether that container is kept (else skipped)
  bool keptStarted_ = false;
  int keptSlot_ = -1;
  bj::value_stack kept_;
  std::exception_ptr failure_;
};

// The handler the parser calls, with the limits of the tree parser (the same errors).
struct Handler {
  static constexpr std::size_t max_object_size = bj::object::max_size();
  static constexpr std::size_t max_array_size = bj::array::max_size();
  static constexpr std::size_t max_key_size = bj::string::max_size();
  static constexpr std::size_t max_string_size = bj::string::max_size();

  Router router;

  Handler(StreamReader& root, bj::storage_ptr arena) : router(root, std::move(arena)) {}

  bool on_document_begin(error_code&) { return true; }
  bool on_document_end(error_code&) { return true; }
  bool on_object_begin(error_code& ec) { return router.objectBegin(ec); }
  bool on_object_end(std::size_t n, error_code& ec) { return router.objectEnd(n, ec); }
  bool on_array_begin(error_code& ec) { return router.arrayBegin(ec); }
  bool on_array_end(std::size_t n, error_code& ec) { return router.arrayEnd(n, ec); }
  bool on_key_part(bj::string_view s, std::size_t, error_code&) { return router.keyPart({s.data(), s.size()}); }
  bool on_key(bj::string_view s, std::size_t, error_code& ec) { return router.key({s.data(), s.size()}, ec); }
  bool on_string_part(bj::string_view s, std::size_t, error_code&) { return router.stringPart({s.data(), s.size()}); }
  bool on_string(bj::string_view s, std::size_t, error_code& ec) { return router.string({s.data(), s.size()}, ec); }
  bool on_number_part(bj::string_view, error_code&) { return true; }
  bool on_int64(std::int64_t i, bj::string_view, error_code& ec) { return router.number(i, ec); }
  bool on_uint64(std::uint64_t u, bj::string_view, error_code& ec) { return router.number(u, ec); }
  bool on_double(double d, bj::string_view, error_code& ec) { return router.number(d, ec); }
  bool on_bool(bool b, error_code& ec) { return router.boolean(b, ec); }
  bool on_null(error_code& ec) { return router.null(ec); }
  bool on_comment_part(bj::string_view, error_code&) { return true; }
  bool on_comment(bj::string_view, error_code&) { return true; }
};

}  // namespace

void readStream(std::string_view text, StreamReader& root) {
  // The values handed to readers are small and short-lived: one arena for the read, whose
  // values are dropped without a walk (its storage is not shared and frees nothing one by one).
  // Its first block is kept per thread and reused by the next read, up to a size worth keeping
  // (a larger text, or a read within a read, takes a block of its own).
  constexpr std::size_t kKeptBlockLimit = 4 << 20;
  thread_local std::vector<unsigned char> block;
  thread_local bool blockInUse = false;
  const bool reuse = !blockInUse && text.size() <= kKeptBlockLimit;
  std::vector<unsigned char> own;
  std::vector<unsigned char>& first = reuse ? block : own;
  if (first.size() < text.size() + 256) first.resize(text.size() + 256);
  blockInUse = blockInUse || reuse;
  struct Release {
    bool active;
    ~Release() {
      if (active) blockInUse = false;
    }
  } release{reuse};
  bj::monotonic_resource arena(first.data(), first.size());
  bj::basic_parser<Handler> parser(bj::parse_options{}, root, bj::storage_ptr(&arena));
  error_code ec;
  const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
  if (const auto failure = parser.handler().router.failure()) std::rethrow_exception(failure);
  if (!ec && used < text.size()) ec = bj::error::extra_data;
  if (ec) throw std::invalid_argument("malformed JSON: " + ec.message());
}

}  // namespace plannora::json
