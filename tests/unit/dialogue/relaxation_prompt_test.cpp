// The relaxation prompt when the input gives out, in-process: a clean end
// of input stops the program instead of asking for ever, while a read that
// fails reports its own error.
#include <gtest/gtest.h>

#include <string>

#include "dialogue/run_dialogue.h"
#include "support/case_name.h"
#include "support/console_run.h"
#include "support/dialogue_texts.h"
#include "support/example_session.h"
#include "support/report_address.h"

namespace {

struct InputGivesOut {
  const char* name;
  IoError failure;  // what the read after the last constant meets: NoIoError is the end
  const char* message;
};

void PrintTo(const InputGivesOut& given, std::ostream* os) { *os << given.name; }

class RelaxationPromptWhenTheInputGivesOut : public testing::TestWithParam<InputGivesOut> {};

TEST_P(RelaxationPromptWhenTheInputGivesOut, AsksOnceThenReports) {
  ConsoleRig rig;
  rig.input = MemoryInput(ExampleEntry(), 4096, GetParam().failure);
  const ConsoleRun run = rig.Run(RunDialogue);

  const std::string prompt(RelaxationPrompt);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output.substr(run.output.size() - prompt.size()), prompt);
  EXPECT_EQ(run.output.find(prompt), run.output.size() - prompt.size()) << "the prompt was asked again";
  EXPECT_EQ(WithAddressesMasked(run.error), ExpectedReport("EInOutError", GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Cases, RelaxationPromptWhenTheInputGivesOut,
                         testing::Values(InputGivesOut{"EndOfInput", NoIoError, "Read beyond end of file."},
                                         InputGivesOut{"FailedRead", SystemIoError(5), "I/O error 5."},
                                         // The system's 100 is not the end of the file.
                                         InputGivesOut{"NetworkDown", SystemIoError(100), "I/O error 100."}),
                         CaseName());

}  // namespace
