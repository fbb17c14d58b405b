/*
 * Takes ownership of the file store, which GetFiles dereferences, so it must not be null.
 */
#include "engine/headless/headless_platform.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<FileStore> files, FakeClock clock)
    : m_clock(std::move(clock)), m_files(std::move(files)) {}

}  // namespace engine
