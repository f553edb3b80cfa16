// tlHashSet: the engine's chained hash set of opaque elements, keyed by a hash the caller computes,
// and the one-at-a-time hash the engine keys it with. Cells are never moved in memory, so
// element and cell pointers stay valid while the set grows.
#pragma once

#include <cstddef>
#include <cstdint>

using tlHashSetEqualFunction = bool (*)(void* a, void* b);

struct tlHashSetBin {
  void* storedElement;
  uint32_t hashValue;
  tlHashSetBin* nextBin;
};

struct tlHashSet {
  int32_t entryCount;
  int32_t bucketCount;
  tlHashSetEqualFunction equalFunction;
  // What a failed find answers.
  void* defaultValue;
  tlHashSetBin** bucketHeads;
};

// Jenkins' one-at-a-time hash.
uint32_t tl_hash_oat(const void* bytes, size_t length);

// The first bucket count of the table that is at least n.
int32_t next_prime(int32_t n);

tlHashSet* tlHashSetNew(int32_t requestedSize, tlHashSetEqualFunction eql);
tlHashSet* tlHashSetInit(tlHashSet* set, int32_t requestedSize, tlHashSetEqualFunction eql);
void tlHashSetDestroy(tlHashSet* set);
void tlHashSetFree(tlHashSet* set);

// The first stored element equal to the key, or the set's default value.
void* tlHashSetFind(tlHashSet* set, uint32_t hash, void* key);
// An element already there (equal) is returned and nothing is inserted.
void* tlHashSetInsert(tlHashSet* set, uint32_t hash, void* element);
// The removed element, or null when none was equal.
void* tlHashSetRemove(tlHashSet* set, uint32_t hash, void* key);
