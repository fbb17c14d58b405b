#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace nrbf {

// Why a stream could not be read (with the byte offset where the reader
// stopped) or a graph could not be written (no offset).
struct Error {
  std::string strMessage;
  std::optional<std::size_t> nOffset;

  std::string Describe() const {
    return nOffset ? "at byte " + std::to_string(*nOffset) + ": " + strMessage : strMessage;
  }
};

template <class T>
class Result {
 public:
  // Implicit, so that a function returns either a value or an Error.
  Result(T value) : m_content(std::move(value)) {}
  Result(Error error) : m_content(std::move(error)) {}

  bool IsOk() const { return std::holds_alternative<T>(m_content); }
  explicit operator bool() const { return IsOk(); }

  // Only on success.
  const T& GetValue() const& { return std::get<T>(m_content); }
  T& GetValue() & { return std::get<T>(m_content); }
  T&& GetValue() && { return std::get<T>(std::move(m_content)); }
  // Only on failure.
  const Error& GetError() const { return std::get<Error>(m_content); }

 private:
  std::variant<T, Error> m_content;
};

}  // namespace nrbf
