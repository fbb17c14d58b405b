/*
 * Keeps a separate ThreadRead per thread, so reads need no lock.
 */
#include "server/postgres_redis/thread_read.h"

namespace qserver {

ThreadRead& ThreadRead::Mine() {
  thread_local ThreadRead read;
  return read;
}

}  // namespace qserver
