// Stands in for the platform's untyped files as the plot files use them: a
// plain byte stream (a std stream opened in binary mode) on which records
// are written and read field by field, little-endian, Booleans and
// ordinals in one byte. A read past the end of the file, or a failing
// write, raises EInOutError; the fields read before it keep their values.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

void vbkWriteU8(std::ostream& F, std::uint8_t V);
void vbkWriteBool(std::ostream& F, bool V);
void vbkWriteI32(std::ostream& F, std::int32_t V);
void vbkWriteF64(std::ostream& F, double V);
// Count bytes as they are.
void vbkWriteBytes(std::ostream& F, const void* Data, std::size_t Count);

std::uint8_t vbkReadU8(std::istream& F);
// Any byte but 0 reads true.
bool vbkReadBool(std::istream& F);
std::int32_t vbkReadI32(std::istream& F);
double vbkReadF64(std::istream& F);
void vbkReadBytes(std::istream& F, void* Data, std::size_t Count);
