// A fresh temporary folder per test, removed afterwards, with helpers to write files into it.
#pragma once

#include <string>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The folder's path, without a trailing slash.
  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string file(const std::string& name) const;
  // Writes bytes to a file in the folder (creating parent folders) and returns its path.
  std::string write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file in the folder ("" when missing).
  std::string read(const std::string& name) const;

 private:
  std::string path_;
};
