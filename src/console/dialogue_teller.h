// How the dialogue's reads tell its witness (model/dialogue_witness.h) what
// they ask and what they read, chosen once for a stretch of dialogue: a
// SilentDialogue, where the devices name no witness (natively, and under
// node), compiles to nothing, so the reads cost what they cost without the
// seam; a TellingDialogue calls the page's witness.
//
//   WithDialogueTeller([&](const auto& teller) {
//     teller.Asked({Question::EquationCount});
//     const std::int32_t count = ReadInteger();
//     ...
//     teller.Answered(count);
//   });
#pragma once

#include "console/console.h"
#include "model/dialogue_witness.h"

struct SilentDialogue {
  void Asked(const AskedQuestion& /*asked*/) const {}
  void Answered(double /*value*/) const {}
};

struct TellingDialogue {
  DialogueWitness& witness;

  void Asked(const AskedQuestion& asked) const { witness.Asked(asked); }
  void Answered(double value) const { witness.Answered(value); }
};

// The stretch told to a witness, kept apart (cold, never inlined) so that
// the silent stretch, the native one, is compiled as if it stood alone.
template <typename Body>
[[gnu::cold, gnu::noinline]] void TellingStretch(DialogueWitness& witness, const Body& body) {
  body(TellingDialogue{witness});
}

// Calls body(teller) with the teller the run's devices call for.
template <typename Body>
void WithDialogueTeller(const Body& body) {
  if (DialogueWitness* const witness = CurrentDialogueWitness()) [[unlikely]] {
    TellingStretch(*witness, body);
  } else {
    body(SilentDialogue{});
  }
}
