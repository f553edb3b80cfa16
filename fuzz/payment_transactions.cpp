// Fuzz target: the reader of the unfinished payment transactions. What it accepts is written back
// in a form it reads again to the same transactions (a queue that saves what it cannot reload
// loses a purchase).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/AutoreleasePool.h"
#include "services/PaymentQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AutoreleasePool pool;
  TransactionList list;
  if (!PaymentQueue::parseTransactions(reinterpret_cast<const char*>(data), size, list)) return 0;
  std::string again = PaymentQueue::serializeTransactions(list);
  TransactionList reread;
  if (!PaymentQueue::parseTransactions(again.data(), again.size(), reread) || reread.size() != list.size()) std::abort();
  for (size_t i = 0; i < list.size(); ++i)
    if (reread[i]->transactionIdentifier() != list[i]->transactionIdentifier() ||
        reread[i]->transactionState() != list[i]->transactionState() ||
        reread[i]->transactionReceipt() != list[i]->transactionReceipt())
      std::abort();
  return 0;
}
