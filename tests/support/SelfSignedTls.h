// A self-signed certificate for 127.0.0.1, made once per test program with the openssl tool,
// for local HTTPS servers that a client trusts through its CA bundle setting.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/LocalHttpServer.h"

namespace jr::test {

/// The certificate and key files; empty names when the openssl tool is missing. The folder is
/// removed when the program ends.
inline const LocalHttpServer::TlsFiles& selfSignedTls() {
  struct Made {
    LocalHttpServer::TlsFiles files;
    std::filesystem::path folder;
    Made() {
      folder = std::filesystem::temp_directory_path() /
               ("jetroad-selfsigned-" + std::to_string(::getpid()));
      std::filesystem::create_directories(folder);
      LocalHttpServer::TlsFiles made{(folder / "cert.pem").string(), (folder / "key.pem").string()};
      const std::string command =
          "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
          " -addext subjectAltName=IP:127.0.0.1 -keyout " +
          made.privateKey + " -out " + made.certificate + " >/dev/null 2>&1";
      if (std::system(command.c_str()) == 0) files = made;
    }
    ~Made() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  };
  static Made made;
  return made.files;
}

}  // namespace jr::test
