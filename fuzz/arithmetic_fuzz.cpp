// Fuzz target: SoftwareExtended against the x87 unit (X87Extended), bit for
// bit, on hosts that have both.
//
// The input is a list of steps, each an operation byte and its operands;
// an operand is a form byte and the bytes that form reads: a double's raw
// bits, a canonical extended pattern with its exponent drawn near one of
// the edges that matter (1, the subnormals, the largest values, the double
// range's ends, halfway up or down for products that underflow or
// overflow), a special value, a short significand (for exact products and
// ties), a neighbour of the other operand (for cancellations and
// alignments), or the previous result. Both backends compute the
// operation; the bits of every result, every stored double, every
// comparison and every fault's class must agree. The sweep's step,
// sum - a x b stored (SubtractProduct), takes three doubles instead: raw,
// of few significant bits, or a sum near the product; an operation byte
// from 0xF8 up asks for it. The division by a prepared divisor (DivisorOf,
// QuotientToDouble) takes two such doubles; a byte from 0xF0 to 0xF7 asks
// for it. The relaxation, factor x estimate + (1 - factor) x current
// stored (RelaxationOf, Relaxed), and the change |estimate - current|
// (AbsoluteDifference) take three such doubles; a byte from 0xE8 to 0xEF
// asks for them. The five bytes
// 02 02 0C 02 02 are one step: operation 2 (*), then two operands of form 2
// (a special value), with the choices 0x0C and 0x02: special 6, which is 1,
// and special 1, the smallest subnormal (bit 0 of a choice is the sign).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>

#include "console/arithmetic/bit_cast.h"
#include "console/arithmetic/software_extended.h"
#include "console/arithmetic/x87_extended.h"
#include "model/fault.h"
#include "property.h"

namespace {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Ended() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint16_t Word16() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
  std::uint64_t Word64() {
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word |= std::uint64_t{Byte()} << (8 * i);
    return word;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr std::uint64_t Top = std::uint64_t{1} << 63;

// The pattern as the format keeps it: the integer bit set exactly when the
// exponent field is neither 0 nor that of the infinities, which have no
// other bit.
ExtendedBits Canonical(std::uint16_t signAndExponent, std::uint64_t significand) {
  const std::uint16_t field = signAndExponent & ExtendedExponentMask;
  if (field == 0) return {significand & ~Top, signAndExponent};
  if (field == ExtendedExponentMask) return {Top, signAndExponent};
  return {significand | Top, signAndExponent};
}

// An exponent field near one of the places where the rounding changes.
std::uint16_t ExponentNearAnEdge(ByteReader& reader) {
  const std::uint8_t region = reader.Byte();
  const int offset = static_cast<std::int8_t>(reader.Byte());
  int field = 0;
  switch (region % 8) {
    case 0: field = 0x3FFF + offset; break;           // around 1
    case 1: field = offset & 0x7F; break;             // the subnormals and the smallest normals
    case 2: field = 0x7FFE - (offset & 0x7F); break;  // the largest values
    case 3: field = 0x3C01 + offset; break;           // the double subnormals
    case 4: field = 0x43FE + offset; break;           // the largest doubles
    case 5: field = 0x2000 + offset; break;           // products and quotients that underflow
    case 6: field = 0x5FFE + offset; break;           // products and quotients that overflow
    default: field = reader.Word16() & 0x7FFF; break;
  }
  return static_cast<std::uint16_t>(field & ExtendedExponentMask);
}

ExtendedBits Special(std::uint8_t choice) {
  static constexpr ExtendedBits Values[] = {
      {0, 0},  // 0
      {1, 0},  // the smallest subnormal
      {2, 0},
      {0x7FFFFFFFFFFFFFFF, 0},  // the largest subnormal
      {Top, 0x0001},            // the smallest normal
      {Top | 1, 0x0001},
      {Top, 0x3FFF},                 // 1
      {Top, 0x3FFE},                 // 0.5
      {Top, 0x4000},                 // 2
      {0xC000000000000000, 0x4000},  // 3
      {0xFFFFFFFFFFFFFFFF, 0x3FFE},  // 1 - 2^-64
      {Top | 1, 0x3FFF},             // 1 + 2^-63
      {0xFFFFFFFFFFFFFFFF, 0x7FFE},  // the largest finite value
      {Top, 0x7FFE},
      {Top, 0x7FFF},                 // infinity
      {0xFFFFFFFFFFFFF800, 0x43FE},  // the largest double
      {0xFFFFFFFFFFFFFC00, 0x43FE},  // halfway to 2^1024
      {Top, 0x3C01},                 // the smallest double normal
      {0xFFFFFFFFFFFFF800, 0x3C00},  // halfway below it
      {Top, 0x3BCD},                 // the smallest double subnormal
      {Top, 0x3BCC},                 // half of it
      {Top, 0x3FBF},                 // 2^-64, half an ulp of 1
      {Top, 0x3FFF - 10000},         // for products near the subnormals
      {Top, 0x3FFF + 10000},
  };
  const ExtendedBits value = Values[(choice >> 1) % std::size(Values)];
  return {value.significand, static_cast<std::uint16_t>(value.signAndExponent | ((choice & 1) != 0 ? 0x8000 : 0))};
}

// A value a few places away from `other`: its exponent moved by up to 72
// either way, a few low bits changed, maybe its sign.
ExtendedBits Neighbour(ExtendedBits other, ByteReader& reader) {
  const std::uint8_t change = reader.Byte();
  const int shift = static_cast<std::int8_t>(reader.Byte()) % 73;
  const std::uint8_t lowBits = reader.Byte();
  const int field = (other.signAndExponent & ExtendedExponentMask) + shift;
  const std::uint16_t sign = static_cast<std::uint16_t>((other.signAndExponent ^ (change & 1 ? 0x8000 : 0)) & 0x8000);
  std::uint64_t significand = other.significand;
  if ((change & 2) != 0) significand ^= lowBits;
  if ((change & 4) != 0) significand -= lowBits;
  if ((change & 8) != 0) significand = std::rotr(significand, lowBits % 64);
  if (field < 0 || field >= ExtendedExponentMask) return Canonical(sign, significand);
  return Canonical(static_cast<std::uint16_t>(sign | field), significand);
}

ExtendedBits Operand(ByteReader& reader, ExtendedBits other, ExtendedBits previous) {
  switch (reader.Byte() % 6) {
    case 0: {
      // A double's raw bits; a NaN (which no operation makes) becomes an
      // infinity.
      double value = BitCast<double>(reader.Word64());
      if (std::isnan(value)) value = std::copysign(INFINITY, value);
      const ExtendedBits software = SoftwareExtended(value).Bits();
      if (!(software == X87Extended(value).Bits())) PropertyFailed("a double converts to the same bits");
      return software;
    }
    case 1: {
      const std::uint16_t sign = (reader.Byte() & 1) != 0 ? 0x8000 : 0;
      const std::uint16_t exponent = ExponentNearAnEdge(reader);
      return Canonical(static_cast<std::uint16_t>(sign | exponent), reader.Word64());
    }
    case 2: return Special(reader.Byte());
    case 3: {
      // A significand of few bits: the trailing ones cleared.
      const std::uint16_t sign = (reader.Byte() & 1) != 0 ? 0x8000 : 0;
      const std::uint16_t exponent = ExponentNearAnEdge(reader);
      const int kept = 1 + reader.Byte() % 64;
      const std::uint64_t significand =
          kept == 64 ? reader.Word64() : (reader.Word64() | Top) >> (64 - kept) << (64 - kept);
      return Canonical(static_cast<std::uint16_t>(sign | exponent), significand);
    }
    case 4: return Neighbour(other, reader);
    default: return previous;
  }
}

// What an operation gave: the bits of its result, or the class of the
// fault it raised.
struct Outcome {
  std::optional<ExtendedBits> bits;
  std::string_view fault;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <class Operation>
Outcome OutcomeOf(Operation operation) {
  try {
    return {operation(), {}};
  } catch (const Fault& fault) {
    return {std::nullopt, fault.className};
  }
}

void Describe(const char* what, const Outcome& outcome) {
  if (outcome.bits) {
    std::fprintf(stderr, "  %s: %04X:%016llX\n", what, outcome.bits->signAndExponent,
                 static_cast<unsigned long long>(outcome.bits->significand));
  } else {
    std::fprintf(stderr, "  %s: %.*s\n", what, static_cast<int>(outcome.fault.size()), outcome.fault.data());
  }
}

void RequireSame(const char* operation, ExtendedBits a, ExtendedBits b, const Outcome& software, const Outcome& x87) {
  if (software == x87) return;
  std::fprintf(stderr, "%s on %04X:%016llX and %04X:%016llX\n", operation, a.signAndExponent,
               static_cast<unsigned long long>(a.significand), b.signAndExponent,
               static_cast<unsigned long long>(b.significand));
  Describe("software", software);
  Describe("x87", x87);
  PropertyFailed("both backends give the same bits and faults");
}

// The results of one operation on both backends, as a function of either.
template <class Backend>
Outcome Compute(std::uint8_t operation, ExtendedBits aBits, ExtendedBits bBits) {
  const Backend a = Backend::FromBits(aBits);
  const Backend b = Backend::FromBits(bBits);
  return OutcomeOf([&]() -> ExtendedBits {
    switch (operation) {
      case 0: return (a + b).Bits();
      case 1: return (a - b).Bits();
      case 2: return (a * b).Bits();
      case 3: return (a / b).Bits();
      case 4: {
        // The comparisons and the queries, as bits of a significand.
        const bool answers[] = {a<b, a> b, a <= b, a >= b, a == b, a.IsInfinite(), a.IsFinite(), a.SignBit()};
        std::uint64_t word = 0;
        for (const bool answer : answers) word = word << 1 | answer;
        return {word, 0};
      }
      case 5: return {BitCast<std::uint64_t>(a.ToDouble()), 0};
      default: return (Abs(-a) - b).Bits();
    }
  });
}

constexpr const char* OperationNames[] = {"+",
                                          "-",
                                          "*",
                                          "/",
                                          "comparisons",
                                          "ToDouble",
                                          "Abs(-a) - b",
                                          "sweep step",
                                          "division by a prepared divisor",
                                          "relaxation",
                                          "change of an unknown"};
constexpr std::uint8_t SweepStep = 7;
constexpr std::uint8_t PreparedQuotient = 8;
constexpr std::uint8_t Relaxation = 9;
constexpr std::uint8_t Change = 10;
// The operation bytes from 0xF8 up are the sweep's step, from 0xF0 the
// division by a prepared divisor, from 0xE8 the relaxation, the others the
// operation of their remainder by 7.
constexpr std::uint8_t SweepStepCode = 0xF8;
constexpr std::uint8_t PreparedQuotientCode = 0xF0;
constexpr std::uint8_t RelaxationCode = 0xE8;

// A double for the sweep's step: raw bits, or (odd form) a significand of
// few bits within 2^-8 to 2^8, for exact products, ties and cancellations.
// A NaN, which no operation makes, becomes an infinity.
double StepFactor(ByteReader& reader) {
  const std::uint8_t form = reader.Byte();
  std::uint64_t word = reader.Word64();
  if ((form & 1) != 0) {
    const int cleared = (form >> 1) % 53;
    const std::uint64_t exponent = static_cast<std::uint64_t>(1023 + static_cast<std::int8_t>(word >> 56) % 9);
    word = (word & 0x800FFFFFFFFFFFFF & ~((std::uint64_t{1} << cleared) - 1)) | exponent << 52;
  }
  const double value = BitCast<double>(word);
  return std::isnan(value) ? std::copysign(INFINITY, value) : value;
}

// The sum the step starts from: another factor, or (odd form) the stored
// product a x b with a few low bits changed, for the cancellations.
double StepSum(ByteReader& reader, double a, double b) {
  const std::uint8_t form = reader.Byte();
  const std::uint8_t lowBits = reader.Byte();
  if ((form & 1) == 0) return StepFactor(reader);
  try {
    const double product = (SoftwareExtended(a) * SoftwareExtended(b)).ToDouble();
    const double changed = BitCast<double>(BitCast<std::uint64_t>(product) ^ (lowBits >> (form >> 5)));
    return std::isnan(changed) ? product : changed;
  } catch (const Fault&) {
    return a;
  }
}

template <class Backend>
Outcome StepOf(double sum, double a, double b) {
  return OutcomeOf([&]() -> ExtendedBits { return {BitCast<std::uint64_t>(Backend::SubtractProduct(sum, a, b)), 0}; });
}

// The same step with the factors prepared.
template <class Backend>
Outcome PreparedStepOf(double sum, double a, double b) {
  return OutcomeOf([&]() -> ExtendedBits {
    return {BitCast<std::uint64_t>(Backend::SubtractProduct(sum, Backend::FactorOf(a), Backend::FactorOf(b))), 0};
  });
}

// sum - a x b stored, on both backends, with the doubles as they are and
// prepared.
void CompareSweepSteps(ByteReader& reader) {
  const double a = StepFactor(reader);
  const double b = StepFactor(reader);
  const double sum = StepSum(reader, a, b);
  const Outcome x87 = StepOf<X87Extended>(sum, a, b);
  for (const Outcome& software : {StepOf<SoftwareExtended>(sum, a, b), PreparedStepOf<SoftwareExtended>(sum, a, b),
                                  PreparedStepOf<X87Extended>(sum, a, b)}) {
    if (software == x87) continue;
    std::fprintf(stderr, "sum %a, a %a, b %a\n", sum, a, b);
    RequireSame(OperationNames[SweepStep], SoftwareExtended(a).Bits(), SoftwareExtended(b).Bits(), software, x87);
  }
}

template <class Backend>
Outcome RelaxedOf(double factor, double estimate, double current) {
  return OutcomeOf([&]() -> ExtendedBits {
    return {
        BitCast<std::uint64_t>(Backend::Relaxed(Backend::RelaxationOf(factor), estimate, Backend::FactorOf(current))),
        0};
  });
}

template <class Backend>
Outcome ChangeOf(double estimate, double current) {
  return OutcomeOf([&] { return Backend::AbsoluteDifference(estimate, current).Bits(); });
}

// The relaxation stored and the change of the unknown, on both backends.
// The factor is one the program accepts, strictly between 0 and 2, or 1
// itself (odd form), whose weight is zero; the current value is another
// factor, or (odd form) near the estimate, for the cancellations.
void CompareRelaxations(ByteReader& reader) {
  const std::uint8_t form = reader.Byte();
  double factor = std::fabs(StepFactor(reader));
  if ((form & 1) != 0 || !(factor > 0.0 && factor < 2.0)) factor = (form & 1) != 0 ? 1.0 : std::fmod(factor, 2.0);
  if (!(factor > 0.0)) factor = 0.5;
  const double estimate = StepFactor(reader);
  const std::uint8_t lowBits = reader.Byte();
  double current = StepFactor(reader);
  if ((form & 2) != 0 && std::isfinite(estimate)) {
    current = BitCast<double>(BitCast<std::uint64_t>(estimate) ^ (lowBits >> (form >> 5)));
    if (std::isnan(current)) current = estimate;
  }
  const Outcome software = RelaxedOf<SoftwareExtended>(factor, estimate, current);
  const Outcome x87 = RelaxedOf<X87Extended>(factor, estimate, current);
  const Outcome softwareChange = ChangeOf<SoftwareExtended>(estimate, current);
  const Outcome x87Change = ChangeOf<X87Extended>(estimate, current);
  if (software == x87 && softwareChange == x87Change) return;
  std::fprintf(stderr, "factor %a, estimate %a, current %a\n", factor, estimate, current);
  RequireSame(OperationNames[Relaxation], SoftwareExtended(estimate).Bits(), SoftwareExtended(current).Bits(), software,
              x87);
  RequireSame(OperationNames[Change], SoftwareExtended(estimate).Bits(), SoftwareExtended(current).Bits(),
              softwareChange, x87Change);
}

template <class Backend>
Outcome PreparedQuotientOf(double numerator, double divisor) {
  return OutcomeOf([&]() -> ExtendedBits {
    return {BitCast<std::uint64_t>(Backend::QuotientToDouble(numerator, Backend::DivisorOf(divisor))), 0};
  });
}

// numerator / divisor stored, with the divisor prepared, on both backends.
void CompareQuotients(ByteReader& reader) {
  const double divisor = StepFactor(reader);
  const double numerator = StepFactor(reader);
  const Outcome software = PreparedQuotientOf<SoftwareExtended>(numerator, divisor);
  const Outcome x87 = PreparedQuotientOf<X87Extended>(numerator, divisor);
  if (software == x87) return;
  std::fprintf(stderr, "numerator %a, divisor %a\n", numerator, divisor);
  RequireSame(OperationNames[PreparedQuotient], SoftwareExtended(numerator).Bits(), SoftwareExtended(divisor).Bits(),
              software, x87);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  X87Extended::SetUpUnit();
  ByteReader reader(data, size);
  ExtendedBits previous{Top, 0x3FFF};
  for (int step = 0; step < 512 && !reader.Ended(); ++step) {
    const std::uint8_t code = reader.Byte();
    if (code >= SweepStepCode) {
      CompareSweepSteps(reader);
      continue;
    }
    if (code >= PreparedQuotientCode) {
      CompareQuotients(reader);
      continue;
    }
    if (code >= RelaxationCode) {
      CompareRelaxations(reader);
      continue;
    }
    const std::uint8_t operation = code % SweepStep;
    const ExtendedBits a = Operand(reader, previous, previous);
    const ExtendedBits b = Operand(reader, a, previous);
    const Outcome software = Compute<SoftwareExtended>(operation, a, b);
    const Outcome x87 = Compute<X87Extended>(operation, a, b);
    RequireSame(OperationNames[operation], a, b, software, x87);
    if (software.bits && operation != 4 && operation != 5) previous = *software.bits;
  }
  return 0;
}
