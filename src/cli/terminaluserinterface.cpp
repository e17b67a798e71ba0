/*
 * Implements the user interface for a terminal run: messages go to standard output or error,
 * questions take a fixed answer, the terminal's reply or a safe default, and a progress bar is
 * redrawn on standard error. The bar keeps state across calls: progressBegin resets it,
 * progressStep draws at most once per interval, and progressEnd, which showMessage and ask also
 * call, finishes its line so other text never lands in the middle of the bar.
 */
#include "cli/terminaluserinterface.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#define ORDALIS_ISATTY _isatty
#define ORDALIS_FILENO _fileno
#else
#include <unistd.h>
#define ORDALIS_ISATTY isatty
#define ORDALIS_FILENO fileno
#endif

namespace ordalis::cli {

namespace {

// About ten redraws a second: smooth to the eye, nothing against the run's time.
constexpr std::chrono::milliseconds kProgressInterval{100};

bool isTerminal(FILE* stream) { return ORDALIS_ISATTY(ORDALIS_FILENO(stream)) != 0; }

// One answer a prompt offers: the lowercase letter to type, the word shown beside it, and the
// answer it stands for.
struct Choice {
    char letter;
    const char* label;
    Answer answer;
};

std::vector<Choice> choicesFor(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return {{'o', "ok", Answer::Ok}};
    case Buttons::OkCancel: return {{'o', "ok", Answer::Ok}, {'c', "cancel", Answer::Cancel}};
    case Buttons::YesNo: return {{'y', "yes", Answer::Yes}, {'n', "no", Answer::No}};
    case Buttons::YesNoCancel:
        return {{'y', "yes", Answer::Yes}, {'n', "no", Answer::No}, {'c', "cancel", Answer::Cancel}};
    case Buttons::YesYesToAllCancel:
        return {{'y', "yes", Answer::Yes}, {'a', "all", Answer::YesToAll}, {'c', "cancel", Answer::Cancel}};
    case Buttons::YesYesToAllNoNoToAll:
        return {{'y', "yes", Answer::Yes},
                {'n', "no", Answer::No},
                {'a', "all", Answer::YesToAll},
                {'s', "none", Answer::NoToAll}};
    }
    // Only an unlisted Buttons value gets here; its prompt then offers nothing, and ask keeps
    // asking until input ends.
    return {};
}

// The answer that changes nothing, for a question nobody can answer.
Answer safeAnswer(Buttons buttons) {
    // YesYesToAllNoNoToAll declines just this one question with No rather than NoToAll;
    // YesNoCancel and YesYesToAllCancel fall to Cancel.
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::YesYesToAllNoNoToAll: return Answer::No;
    default: return Answer::Cancel;
    }
}

}    // namespace

void TerminalUserInterface::showMessage(const std::string& text, Icon icon) {
    // Ending the bar first puts the message on a line of its own instead of after the bar's text.
    if (progressShown_) progressEnd();
    if (icon == Icon::Error || icon == Icon::Warning) {
        if (icon == Icon::Error) ++errors_;
        std::cerr << text << '\n';
    } else {
        std::cout << text << '\n';
    }
}

Answer TerminalUserInterface::ask(const std::string& text, Buttons buttons, Icon) {
    if (fixedAnswer_) return *fixedAnswer_;
    if (!isTerminal(stdin)) return safeAnswer(buttons);
    if (progressShown_) progressEnd();
    const auto choices = choicesFor(buttons);
    for (;;) {
        std::cerr << text << " [";
        for (std::size_t i = 0; i < choices.size(); ++i) {
            std::cerr << (i ? " / " : "") << choices[i].letter << " = " << choices[i].label;
        }
        std::cerr << "] " << std::flush;
        std::string line;
        // End of input, as when the terminal closes, stops asking and takes the safe choice.
        if (!std::getline(std::cin, line)) return safeAnswer(buttons);
        if (!line.empty()) {
            for (const auto& choice : choices) {
                // Only the first character counts, in either case: "Yes" and "y" both pick yes;
                // any other letter asks again.
                if (line[0] == choice.letter || line[0] == choice.letter - 'a' + 'A') return choice.answer;
            }
        }
    }
}

void TerminalUserInterface::progressBegin(std::size_t total) {
    progressTotal_ = total;
    // A zero total never draws, which also keeps drawProgress from dividing by zero.
    progressOnTerminal_ = total > 0 && isTerminal(stderr);
    progressShown_ = false;
    progressDrawn_ = 0;
    progressLatest_ = 0;
}

void TerminalUserInterface::progressStep(std::size_t done) {
    if (!progressOnTerminal_) return;
    progressLatest_ = done;
    // The last step is always drawn; the others when the bar is due.
    const auto now = std::chrono::steady_clock::now();
    // The first step always draws, since nothing is shown yet.
    if (progressShown_ && done < progressTotal_ && now - progressDrawnAt_ < kProgressInterval) return;
    drawProgress(done);
    progressDrawnAt_ = now;
}

void TerminalUserInterface::progressEnd() {
    if (!progressShown_) return;
    // A run that stopped early shows where it stopped.
    if (progressLatest_ != progressDrawn_) drawProgress(progressLatest_);
    std::fputc('\n', stderr);
    progressShown_ = false;
}

void TerminalUserInterface::drawProgress(std::size_t done) {
    const int width = 40;
    // Example: 25 of 200 done fills 25 * 40 / 200 = 5 of the 40 cells; a count above the total is
    // capped at a full bar while the number still shows the count.
    const auto filled = static_cast<int>(std::min(done, progressTotal_) * width / progressTotal_);
    // The carriage return brings the cursor back to the line's start, so each draw overwrites the
    // one before.
    std::fprintf(stderr, "\r[%s%s] %zu/%zu", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), done, progressTotal_);
    std::fflush(stderr);
    progressShown_ = true;
    progressDrawn_ = done;
}

}    // namespace ordalis::cli
