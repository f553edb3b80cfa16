// The closing line of a capped log: how many lines it left out.
#include "foundation/CappedLog.h"

CappedLog::~CappedLog() {
  if (lines_ <= kShownLines) return;
  logging::write(leftOutSeverity_,
                 Format("%@: %u more lines like these were left out", subject_, lines_ - kShownLines));
}
