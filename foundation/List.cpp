/*
 * Gives Detach's copy notice one shared stream pointer, starting at std::cout.
 */
#include "List.h"

std::ostream*& listCopyNotice() {
  static std::ostream* notice = &std::cout;
  return notice;
}
