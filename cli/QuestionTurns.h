#pragma once
// The overwrite question of a run over many files on several workers. Files
// ask in file order, one question at a time: a file waits until every file
// before it is finished, so the questions and the answers they take come as
// they would with one worker. An answer of "Yes to All" or Cancel holds for
// the rest of the run and is given again without asking.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "cli/ProgressLine.h"
#include "dialogs/MsgBoxPlus.h"

namespace cli {

class QuestionTurns {
  public:
    QuestionTurns(dialogs::MessageBoxService& asker, ProgressLine& progress, std::size_t files);

    // The box the run of one file asks through.
    class Box final : public dialogs::MessageBoxService {
      public:
        Box(QuestionTurns& turns, std::size_t file) : turns_(turns), file_(file) {}
        int Show(const dialogs::MsgBoxRequest& request, bool& timedOut) override;

      private:
        QuestionTurns& turns_;
        std::size_t file_;
    };

    // The file asks no more questions.
    void Finished(std::size_t file);

  private:
    int Ask(std::size_t file, const dialogs::MsgBoxRequest& request, bool& timedOut);

    dialogs::MessageBoxService& asker_;
    ProgressLine& progress_;
    std::mutex mutex_;
    std::condition_variable turn_;
    std::vector<bool> finished_;
    std::size_t firstOpen_ = 0;
    std::optional<int> held_;
};

}  // namespace cli
