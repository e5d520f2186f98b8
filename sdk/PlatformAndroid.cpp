/*
 * Passes calls to the world's Java bridge and turns both a refused call and an exception into one
 * warning and a false result.
 */
#include "sdk/PlatformAndroid.h"

#include <exception>

namespace jr {

std::string PlatformAndroid::argumentText(const std::vector<std::string>& args) {
  if (args.empty()) return "空";
  std::string text;
  // {"a", "b"} gives "a;b;", and a single empty argument gives ";", which stays distinct from an
  // empty list.
  for (const auto& arg : args) {
    text += arg;
    text += ';';
  }
  return text;
}

bool PlatformAndroid::call(const std::string& method, const std::vector<std::string>& args) {
  std::string error;
  try {
    if (world_.javaBridge().call(method, args)) return true;
    error = "the Android bridge could not make the call";
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  world_.log().warning("调用Android层参数为【" + argumentText(args) + "】的方法【" + method +
                       "】时发生错误：" + error);
  return false;
}

}  // namespace jr
