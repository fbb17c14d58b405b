#include "server/core/names/name_key.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <cassert>
#include <memory>

namespace qserver {
namespace {

struct CloseChecker {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// A checker for each thread: the skeleton needs no more than the checker's
// tables, and a checker of its own spares every thread a lock.
const USpoofChecker& Checker() {
  thread_local const std::unique_ptr<USpoofChecker, CloseChecker> checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USpoofChecker, CloseChecker> made(uspoof_open(&status));
    assert(U_SUCCESS(status) && "ICU's confusable data is part of the library");
    return made;
  }();
  return *checker;
}

}  // namespace

std::string NameKey(std::string_view name) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
  const icu::UnicodeString folded =
      fold->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size()))), status);
  icu::UnicodeString skeleton;
  uspoof_getSkeletonUnicodeString(&Checker(), 0, folded, skeleton, &status);
  assert(U_SUCCESS(status) && "valid UTF-8 always has a skeleton");
  std::string key;
  skeleton.toUTF8String(key);
  return key;
}

}  // namespace qserver
