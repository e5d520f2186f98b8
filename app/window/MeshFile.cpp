// Reading the OBJ subset: one pass over the lines, colours first read from the material file.
#include "app/window/MeshFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace jr {

namespace {

/// The words of a line, up to a comment.
std::vector<std::string_view> wordsOf(std::string_view line) {
  // The words are views into the line, so they last no longer than the text behind it. Carriage
  // returns count as blanks, which makes Windows line ends harmless, and a '#' ends a word even
  // without a space before it.
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    if (at >= line.size() || line[at] == '#') break;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
           line[end] != '#')
      ++end;
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// The whole word must be a number: "1.5x" fails because parsing stops before the end. from_chars
// also accepts "inf" and "nan", which the finite check turns away.
bool readFloat(std::string_view word, float& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Requiring the whole word also refuses the OBJ form "1/2/3", so faces here carry position numbers
// alone.
bool readInt(std::string_view word, long& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool readText(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

/// Calls `line(number, words)` for every line that has words; stops at the first false.
template <typename Line>
bool eachLine(std::string_view text, Line line) {
  int number = 0;
  size_t at = 0;
  // The bound includes text.size(), where text ending in a newline gives one last empty line;
  // substr allows that position. Blank lines are counted though not passed on, so the numbers in
  // errors match an editor's.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    const auto words = wordsOf(text.substr(at, end - at));
    if (!words.empty() && !line(number, words)) return false;
    at = end + 1;
  }
  return true;
}

/// A material file must sit beside the mesh: a plain file name, never a path.
bool plainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

using Colors = std::map<std::string, Rgba, std::less<>>;

// Adds to `colors` as it goes, so after a failure some materials may already be in the map.
bool readMaterials(const std::filesystem::path& file, Colors& colors, std::string& error) {
  const std::string name = file.string();
  std::string text;
  if (!readText(file, text)) {
    error = name + ": cannot be read";
    return false;
  }
  // Points at the colour of the latest newmtl. Map entries keep their address when others are
  // added, so the pointer stays good.
  Rgba* current = nullptr;
  return eachLine(text, [&](int line, const std::vector<std::string_view>& w) {
    auto fail = [&](const std::string& what) {
      error = name + ":" + std::to_string(line) + ": " + what;
      return false;
    };
    if (w[0] == "newmtl") {
      if (w.size() != 2) return fail("newmtl takes one name");
      // A new material starts as opaque white; Kd then replaces the three colour channels and d
      // the alpha, in either order, and a repeated statement overrides the earlier one.
      auto [it, fresh] = colors.emplace(std::string(w[1]), Rgba::white());
      if (!fresh) return fail("material '" + std::string(w[1]) + "' defined twice");
      current = &it->second;
      return true;
    }
    if (w[0] == "Kd" || w[0] == "d") {
      if (!current) return fail(std::string(w[0]) + " before any newmtl");
      const size_t count = w[0] == "Kd" ? 3 : 1;
      if (w.size() != count + 1)
        return fail(std::string(w[0]) + " takes " + std::to_string(count) + " numbers");
      float v[3];
      for (size_t i = 0; i < count; ++i)
        if (!readFloat(w[i + 1], v[i]) || v[i] < 0 || v[i] > 1)
          return fail("expected a number from 0 to 1, found '" + std::string(w[i + 1]) + "'");
      if (count == 3)
        current->r = v[0], current->g = v[1], current->b = v[2];
      else
        current->a = v[0];
      return true;
    }
    return fail("unknown statement '" + std::string(w[0]) + "'");
  });
}

// The direction follows the winding: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1). Corners on
// one line have no normal, so straight up stands in and a division by zero is avoided.
Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = cross(b - a, c - a);
  const float length = n.length();
  return length > 0 ? n * (1 / length) : Vec3{0, 1, 0};
}

}  // namespace

// The mesh is cleared first and filled line by line, so after a false return it may hold part of
// the file and must not be used.
bool MeshFile::parse(std::string_view text, const std::string& name,
                     const std::filesystem::path& folder, MeshFile& mesh, std::string& error) {
  mesh = MeshFile{};
  std::vector<Vec3> positions;
  Colors colors;
  bool haveMaterials = false, anyFace = false;
  int part = -1;  // the part faces go to; a first face without usemtl starts a white one
  std::vector<Vec3> polygon;
  const bool ok = eachLine(text, [&](int line, const std::vector<std::string_view>& w) {
    auto fail = [&](const std::string& what) {
      error = name + ":" + std::to_string(line) + ": " + what;
      return false;
    };
    const std::string_view key = w[0];
    if (key == "v") {
      if (w.size() != 4)
        return fail("a vertex takes three numbers, found " + std::to_string(w.size() - 1));
      Vec3 p;
      float* xyz[3] = {&p.x, &p.y, &p.z};
      for (int i = 0; i < 3; ++i)
        if (!readFloat(w[i + 1], *xyz[i]))
          return fail("expected a number, found '" + std::string(w[i + 1]) + "'");
      positions.push_back(p);
      return true;
    }
    if (key == "f") {
      if (w.size() < 4) return fail("a face needs at least three vertices");
      polygon.clear();
      for (size_t i = 1; i < w.size(); ++i) {
        long index = 0;
        if (!readInt(w[i], index) || index == 0)
          return fail("expected a vertex number, found '" + std::string(w[i]) + "'");
        const long count = static_cast<long>(positions.size());
        // Turns the file's number into an index from 0. With four positions read so far, 4 and -1
        // both give 3, while 5 gives 4 and -5 gives -1, both refused. Positions further down the
        // file do not count yet.
        const long at = index > 0 ? index - 1 : count + index;
        if (at < 0 || at >= count)
          return fail("vertex " + std::string(w[i]) + " is not defined (" + std::to_string(count) +
                      " so far)");
        polygon.push_back(positions[static_cast<size_t>(at)]);
      }
      // No usemtl has come yet, so the list is still empty and the new part is number 0. Its
      // defaults, white and painted, give it the drawable's colour.
      if (part < 0) {
        mesh.parts.push_back({});
        part = 0;
      }
      TriangleMesh& t = mesh.parts[static_cast<size_t>(part)].triangles;
      // The first three corners decide the normal of the whole polygon, which is expected to be
      // flat.
      const Vec3 n = faceNormal(polygon[0], polygon[1], polygon[2]);
      // Splits the polygon into a fan around its first corner: five corners give 0-1-2, 0-2-3 and
      // 0-3-4. That covers the polygon properly when it is convex. Corners are stored again for
      // each triangle, with no index list.
      for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        for (const Vec3& p : {polygon[0], polygon[i], polygon[i + 1]}) {
          t.positions.push_back(p);
          t.normals.push_back(n);
          // The first point used starts the box; starting from the default values could pull an
          // unrelated point into the bounds.
          if (!anyFace) mesh.low = mesh.high = p;
          anyFace = true;
          mesh.low = {std::min(mesh.low.x, p.x), std::min(mesh.low.y, p.y),
                      std::min(mesh.low.z, p.z)};
          mesh.high = {std::max(mesh.high.x, p.x), std::max(mesh.high.y, p.y),
                       std::max(mesh.high.z, p.z)};
        }
      }
      return true;
    }
    if (key == "mtllib") {
      if (w.size() != 2) return fail("mtllib takes one file name");
      if (haveMaterials) return fail("a second mtllib");
      if (!plainFileName(w[1]))
        return fail("material file '" + std::string(w[1]) + "' must be a file beside the mesh");
      // The inner error already names its own file, and usually a line, so the result reads like
      // "car.obj:1: in car.mtl:3: ...".
      if (!readMaterials(folder / std::string(w[1]), colors, error)) {
        error = name + ":" + std::to_string(line) + ": in " + error;
        return false;
      }
      haveMaterials = true;
      return true;
    }
    if (key == "usemtl") {
      if (w.size() != 2) return fail("usemtl takes one name");
      // Even "paint" has to be defined in the material file, since the lookup comes before the
      // name gets its special meaning.
      auto colour = colors.find(w[1]);
      if (colour == colors.end())
        return fail("unknown material '" + std::string(w[1]) + "'" +
                    (haveMaterials ? "" : " (no mtllib before it)"));
      // Returning to an earlier material continues its part, so a material has one part however
      // often the file switches.
      part = -1;
      for (size_t i = 0; i < mesh.parts.size(); ++i)
        if (mesh.parts[i].material == w[1]) part = static_cast<int>(i);
      if (part < 0) {
        mesh.parts.push_back({std::string(w[1]), colour->second, w[1] == "paint", {}});
        part = static_cast<int>(mesh.parts.size()) - 1;
      }
      return true;
    }
    if (key == "o" || key == "g") return true;
    return fail("unknown statement '" + std::string(key) + "'");
  });
  if (!ok) return false;
  // A usemtl without faces leaves an empty part. Removal waits until the pass is over because
  // `part` is an index into this list.
  std::erase_if(mesh.parts, [](const MeshPart& p) { return p.triangles.positions.empty(); });
  if (!anyFace) {
    error = name + ": no faces";
    return false;
  }
  return true;
}

// The mesh's own folder is passed on, so mtllib names are resolved beside the mesh.
bool MeshFile::read(const std::filesystem::path& file, MeshFile& mesh, std::string& error) {
  std::string text;
  if (!readText(file, text)) {
    error = file.string() + ": cannot be read";
    return false;
  }
  return parse(text, file.string(), file.parent_path(), mesh, error);
}

// Relies on parse storing three vertices for each triangle.
int MeshFile::triangleCount() const {
  int count = 0;
  for (const MeshPart& p : parts) count += p.triangles.vertexCount() / 3;
  return count;
}

}  // namespace jr
