// FilePreferences: a crash mid-write leaves at worst a stray temporary file beside an intact
// old file, because the new text only replaces the old one by rename after it is on disk.
#include "engine/prefs/FilePreferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <limits>

#include <nlohmann/json.hpp>

#include "core/JsonText.h"

namespace jr {
namespace {

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool fitsInt(const nlohmann::json& v) {
  if (v.is_number_unsigned())
    return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  auto n = v.get<std::int64_t>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path file, ConsoleLog& log)
    : file_(std::move(file)), log_(log) {
  if (!file_.empty()) open();
}

std::filesystem::path FilePreferences::temporaryFileOf(const std::filesystem::path& file) {
  return file.string() + ".tmp";
}

void FilePreferences::open() {
  std::error_code ec;
  // A temporary file left by a crash holds a write that never finished: the old file stands.
  std::filesystem::remove(temporaryFileOf(file_), ec);
  std::ifstream in(file_);
  if (!in) return;
  std::stringstream buffer;
  buffer << in.rdbuf();
  in.close();
  std::string problem;
  nlohmann::json doc;
  if (!parseJsonText(buffer.str(), "", doc, problem)) {
    problem.erase(0, 2);  // the file is named once, below
  } else if (!doc.is_object()) {
    problem = "not a JSON object";
  } else {
    for (const auto& [key, value] : doc.items()) {
      if (key != "ints" && key != "strings") {
        problem = "unknown section \"" + key + "\"";
        break;
      }
      if (!value.is_object()) {
        problem = "\"" + key + "\" is not an object";
        break;
      }
      for (const auto& [name, v] : value.items()) {
        if (key == "ints" && v.is_number_integer() && !fitsInt(v)) {
          problem = "\"ints." + name + "\" = " + v.dump() + " is beyond the integer range";
          break;
        }
        if (key == "ints" && v.is_number_integer()) {
          ints_[name] = v.get<int>();
        } else if (key == "strings" && v.is_string()) {
          strings_[name] = v.get<std::string>();
        } else {
          problem = "\"" + key + "." + name + "\" has the wrong type";
          break;
        }
      }
      if (!problem.empty()) break;
    }
  }
  if (problem.empty()) return;
  ints_.clear();
  strings_.clear();
  // An earlier damaged copy is never replaced: each one gets a name of its own.
  auto aside = std::filesystem::path(file_.string() + ".damaged");
  for (int n = 1; std::filesystem::exists(aside, ec); ++n)
    aside = std::filesystem::path(file_.string() + ".damaged." + std::to_string(n));
  std::filesystem::rename(file_, aside, ec);
  // A damaged file that stays in place is never written over: the values of this run are
  // kept in memory only.
  keptInMemory_ = static_cast<bool>(ec);
  log_.error("Preferences: " + file_.string() + " is damaged (" + problem + "); " +
             (ec ? "it could not be moved aside (" + ec.message() +
                       "), so it is left as it is and nothing is saved this run"
                 : "kept as " + aside.string()) +
             "; starting empty");
}

bool FilePreferences::hasKey(std::string_view key) const {
  return ints_.find(key) != ints_.end() || strings_.find(key) != strings_.end();
}

int FilePreferences::getInt(std::string_view key, int fallback) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

bool FilePreferences::acceptsKey(std::string_view key) {
  if (isUtf8(key)) return true;
  log_.error("Preferences: a key that is not UTF-8 text is refused; nothing is saved for it");
  return false;
}

void FilePreferences::setInt(std::string_view key, int value) {
  if (!acceptsKey(key)) return;
  if (auto it = strings_.find(key); it != strings_.end()) strings_.erase(it);
  ints_.insert_or_assign(std::string(key), value);
  save();
}

std::string FilePreferences::getString(std::string_view key, std::string_view fallback) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? std::string(fallback) : it->second;
}

void FilePreferences::setString(std::string_view key, std::string_view value) {
  if (!acceptsKey(key)) return;
  // JSON holds UTF-8 text only: one bad value is refused so that every later save still works.
  if (!isUtf8(value)) {
    log_.error("Preferences: the value for \"" + std::string(key) +
               "\" is not UTF-8 text; it is refused and the key keeps its old value");
    return;
  }
  if (auto it = ints_.find(key); it != ints_.end()) ints_.erase(it);
  strings_.insert_or_assign(std::string(key), std::string(value));
  save();
}

void FilePreferences::deleteKey(std::string_view key) {
  bool changed = false;
  if (auto it = ints_.find(key); it != ints_.end()) ints_.erase(it), changed = true;
  if (auto it = strings_.find(key); it != strings_.end()) strings_.erase(it), changed = true;
  if (changed) save();
}

bool FilePreferences::save() {
  if (file_.empty()) return true;
  if (keptInMemory_) return false;
  nlohmann::json doc = {{"ints", nlohmann::json::object()}, {"strings", nlohmann::json::object()}};
  for (const auto& [k, v] : ints_) doc["ints"][k] = v;
  for (const auto& [k, v] : strings_) doc["strings"][k] = v;
  const std::string text = doc.dump(2) + "\n";
  const auto tmp = temporaryFileOf(file_);
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  // The file keeps an identity number: readable by its user only, whatever the umask or an
  // older file's mode, and never written through a link planted in its place.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  int savedErrno = errno;
  if (fd >= 0) ::close(fd);
  if (ok) {
    ok = std::rename(tmp.c_str(), file_.c_str()) == 0;
    savedErrno = errno;
  }
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    log_.error("Preferences: could not write " + file_.string() + ": " + std::strerror(savedErrno));
    return false;
  }
  // The rename is durable only once the folder's entry is on disk too.
  auto folder = file_.has_parent_path() ? file_.parent_path() : std::filesystem::path(".");
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace jr
