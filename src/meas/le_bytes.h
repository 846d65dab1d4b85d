// le_bytes.h: little-endian fields of the stored byte images, the fixed-size image with access
// by offset, and its packing into non-volatile words. Leans on nothing.
#pragma once

#include <bit>
#include <cstdint>

inline uint16_t LoadLeU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int16_t LoadLeI16(const uint8_t* p) {
  return static_cast<int16_t>(LoadLeU16(p));
}
inline uint32_t LoadLeU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline float LoadLeF32(const uint8_t* p) {
  return std::bit_cast<float>(LoadLeU32(p));
}

inline void StoreLeU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreLeI16(uint8_t* p, int16_t v) {
  StoreLeU16(p, static_cast<uint16_t>(v));
}
inline void StoreLeU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void StoreLeF32(uint8_t* p, float v) {
  StoreLeU32(p, std::bit_cast<uint32_t>(v));
}

// Typed access for the field tables: LeField<T>::Load / Store.
template <typename T>
struct LeField;
template <>
struct LeField<uint8_t> {
  static uint8_t Load(const uint8_t* p) { return p[0]; }
  static void Store(uint8_t* p, uint8_t v) { p[0] = v; }
};
template <>
struct LeField<uint16_t> {
  static uint16_t Load(const uint8_t* p) { return LoadLeU16(p); }
  static void Store(uint8_t* p, uint16_t v) { StoreLeU16(p, v); }
};
template <>
struct LeField<int16_t> {
  static int16_t Load(const uint8_t* p) { return LoadLeI16(p); }
  static void Store(uint8_t* p, int16_t v) { StoreLeI16(p, v); }
};
template <>
struct LeField<uint32_t> {
  static uint32_t Load(const uint8_t* p) { return LoadLeU32(p); }
  static void Store(uint8_t* p, uint32_t v) { StoreLeU32(p, v); }
};
template <>
struct LeField<float> {
  static float Load(const uint8_t* p) { return LoadLeF32(p); }
  static void Store(uint8_t* p, float v) { StoreLeF32(p, v); }
};

// Two bytes a word, the lower address in the low byte; byteCount is even.
inline void BytesToWords(uint16_t* words, const uint8_t* bytes, int byteCount) {
  for (int i = 0; i < byteCount / 2; ++i) words[i] = LoadLeU16(bytes + 2 * i);
}
inline void WordsToBytes(uint8_t* bytes, const uint16_t* words, int byteCount) {
  for (int i = 0; i < byteCount / 2; ++i) StoreLeU16(bytes + 2 * i, words[i]);
}

// A fixed-size little-endian byte image with access by offset. Offsets outside the image
// read as 0 and are not written.
template <int N>
struct LeImage {
  static constexpr int kBytes = N;
  static constexpr int kWords = N / 2;
  uint8_t bytes[N] = {};

  template <typename T>
  T At(int offset) const {
    if (offset < 0 || offset + static_cast<int>(sizeof(T)) > N) return T{};
    return LeField<T>::Load(bytes + offset);
  }
  template <typename T>
  void SetAt(int offset, T value) {
    if (offset < 0 || offset + static_cast<int>(sizeof(T)) > N) return;
    LeField<T>::Store(bytes + offset, value);
  }
  float F32At(int offset) const { return At<float>(offset); }
  void SetF32At(int offset, float value) { SetAt<float>(offset, value); }
  uint16_t U16At(int offset) const { return At<uint16_t>(offset); }
  void SetU16At(int offset, uint16_t value) { SetAt<uint16_t>(offset, value); }
  int16_t I16At(int offset) const { return At<int16_t>(offset); }
  void SetI16At(int offset, int16_t value) { SetAt<int16_t>(offset, value); }

  // Storing and loading is a byte copy, two bytes a word, low byte first.
  void ToWords(uint16_t* words) const { BytesToWords(words, bytes, N); }
  void FromWords(const uint16_t* words) { WordsToBytes(bytes, words, N); }
};

// Declares Name() and SetName(v) over `bytes` at a fixed offset, and kName, the offset.
#define TRELAN_LE_FIELD(Type, Name, Offset)                                              \
  static constexpr int k##Name = Offset;                                                 \
  Type Name() const { return LeField<Type>::Load(bytes + (Offset)); }                   \
  void Set##Name(Type value) { LeField<Type>::Store(bytes + (Offset), value); }
