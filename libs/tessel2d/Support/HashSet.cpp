// The chained hash set: prime bucket counts, push-front chains, growth at three entries per bucket.
#include "tessel2d/Support/HashSet.h"

#include <cstdlib>

#include "foundation/Assert.h"

namespace {

// Bucket counts: primes, each roughly double the one before. The 0 ends the table, so next_prime
// asserts when asked for more than the last prime.
const int32_t primes[] = {5,       11,       17,       37,       67,        131,       257,       521,
                          1031,    2053,     4099,     8209,     16411,     32771,     65537,     131101,
                          262147,  524309,   1048583,  2097169,  4194319,   8388617,   16777259,  33554467,
                          67108879, 134217757, 268435459, 536870923, 1073741827, 0};

// Grows to the first listed prime above the current count. Cells are relinked, not reallocated,
// using their stored hash, so the equality function is never called here. The order of entries
// within a chain may change.
void resize(tlHashSet* set) {
  int32_t newCount = next_prime(set->bucketCount + 1);
  auto** newHeads = static_cast<tlHashSetBin**>(std::calloc(static_cast<size_t>(newCount), sizeof(tlHashSetBin*)));
  for (int32_t i = 0; i < set->bucketCount; i++) {
    tlHashSetBin* bin = set->bucketHeads[i];
    while (bin) {
      tlHashSetBin* next = bin->nextBin;
      uint32_t index = bin->hashValue % static_cast<uint32_t>(newCount);
      bin->nextBin = newHeads[index];
      newHeads[index] = bin;
      bin = next;
    }
  }
  std::free(set->bucketHeads);
  set->bucketHeads = newHeads;
  set->bucketCount = newCount;
}

// Unsigned modulo, so every hash value maps into range.
uint32_t bucketOf(const tlHashSet* set, uint32_t hash) { return hash % static_cast<uint32_t>(set->bucketCount); }

}  // namespace

// Each byte is added and mixed in, then a final shift-add-xor pass spreads the bits. A length of 0
// gives 0.
uint32_t tl_hash_oat(const void* bytes, size_t length) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  uint32_t h = 0;
  for (size_t i = 0; i < length; i++) {
    h += p[i];
    h += h << 10;
    h ^= h >> 6;
  }
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  return h;
}

// A linear scan for the first prime not below n. For example, n = 12 gives 17, and any n up to 5
// (zero and negatives included) gives 5.
int32_t next_prime(int32_t n) {
  int i = 0;
  while (primes[i] && primes[i] < n) i++;
  TL_ASSERT(primes[i] != 0, "primes[i]");
  return primes[i];
}

// calloc gives a zeroed set, which Init then fills in.
tlHashSet* tlHashSetNew(int32_t requestedSize, tlHashSetEqualFunction eql) {
  auto* set = static_cast<tlHashSet*>(std::calloc(1, sizeof(tlHashSet)));
  return tlHashSetInit(set, requestedSize, eql);
}

// This works on storage the caller provides. requestedSize is rounded up to a listed prime, and a
// failed find answers null until defaultValue is changed.
tlHashSet* tlHashSetInit(tlHashSet* set, int32_t requestedSize, tlHashSetEqualFunction eql) {
  set->bucketCount = next_prime(requestedSize);
  set->entryCount = 0;
  set->equalFunction = eql;
  set->defaultValue = nullptr;
  set->bucketHeads = static_cast<tlHashSetBin**>(std::calloc(static_cast<size_t>(set->bucketCount), sizeof(tlHashSetBin*)));
  return set;
}

// Frees cells and bucket heads but not the elements, which the set does not own. The tlHashSet
// struct itself stays allocated.
void tlHashSetDestroy(tlHashSet* set) {
  for (int32_t i = 0; i < set->bucketCount; i++) {
    tlHashSetBin* bin = set->bucketHeads[i];
    while (bin) {
      tlHashSetBin* next = bin->nextBin;
      std::free(bin);
      bin = next;
    }
  }
  std::free(set->bucketHeads);
  set->bucketHeads = nullptr;
}

// A null set is ignored.
void tlHashSetFree(tlHashSet* set) {
  if (!set) return;
  tlHashSetDestroy(set);
  std::free(set);
}

// The equality function gets the key first and the stored element second. A miss returns
// defaultValue, not null.
void* tlHashSetFind(tlHashSet* set, uint32_t hash, void* key) {
  for (tlHashSetBin* bin = set->bucketHeads[bucketOf(set, hash)]; bin; bin = bin->nextBin) {
    if (set->equalFunction(key, bin->storedElement)) return bin->storedElement;
  }
  return set->defaultValue;
}

// Duplicates are looked for only in the target bucket, so equal elements must hash alike. New
// cells go at the head of their chain.
void* tlHashSetInsert(tlHashSet* set, uint32_t hash, void* element) {
  uint32_t index = bucketOf(set, hash);
  for (tlHashSetBin* bin = set->bucketHeads[index]; bin; bin = bin->nextBin) {
    if (set->equalFunction(element, bin->storedElement)) return bin->storedElement;
  }
  auto* bin = static_cast<tlHashSetBin*>(std::malloc(sizeof(tlHashSetBin)));
  bin->storedElement = element;
  bin->hashValue = hash;
  bin->nextBin = set->bucketHeads[index];
  set->bucketHeads[index] = bin;
  set->entryCount++;
  // The check runs after counting the new entry. With 5 buckets, the 15th insert grows the table
  // to 11 buckets.
  if (static_cast<float>(set->entryCount) >= 3.0f * static_cast<float>(set->bucketCount)) resize(set);
  return element;
}

void* tlHashSetRemove(tlHashSet* set, uint32_t hash, void* key) {
  tlHashSetBin** link = &set->bucketHeads[bucketOf(set, hash)];
  // Walking a pointer to each link lets the head cell and inner cells be unlinked by the same
  // assignment. Unlike find, a miss returns null, and the table never shrinks.
  for (tlHashSetBin* bin = *link; bin; link = &bin->nextBin, bin = *link) {
    if (set->equalFunction(key, bin->storedElement)) {
      *link = bin->nextBin;
      set->entryCount--;
      void* element = bin->storedElement;
      std::free(bin);
      return element;
    }
  }
  return nullptr;
}
