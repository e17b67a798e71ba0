#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "core/base/programpaths.h"
#include "core/batch/conversionengine.h"
#include "core/batch/conversionreport.h"
#include "core/batch/rowreport.h"
#include "core/cipher/filecipher.h"
#include "support/queueduserinterface.h"
#include "support/tempfolder.h"

namespace ordalis::test {

// A fresh engine, a program folder of its own, a template and an empty
// destination folder for every test.
class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        setProgramFolder(home.path());
        std::filesystem::create_directories(out);
        engine.setUserInterface(&ui);
    }
    void TearDown() override { setProgramFolder({}); }

    // Runs the generation job on `templateBytes`.
    int generate(std::string_view templateBytes, bool importMode = false) {
        writeFile(templatePath, templateBytes);
        return engine.Run(RunKind::MacGeneration, templatePath, {}, out, importMode);
    }

    std::set<std::string> outNames() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string outFile(std::string_view mac) const { return readFile(out / (std::string(mac) + ".cfg")); }

    // What EncipherFileInPlace makes of a file holding `plain`.
    std::string enciphered(std::string_view plain, std::string_view key) {
        const auto scratch = home / "scratch.bin";
        writeFile(scratch, plain);
        EXPECT_TRUE(EncipherFileInPlace(scratch, key));
        return readFile(scratch);
    }

    TempFolder home;
    TempFolder work;
    std::filesystem::path out = work / "Deploy_Generation";
    std::filesystem::path templatePath = work / "template.cfg";
    QueuedUserInterface ui;
    ConversionEngine engine;
};

// Asks the engine to cancel once `after` files are done, as a Cancel button
// pressed while the run goes on.
class CancellingUserInterface final : public UserInterface {
public:
    CancellingUserInterface(ConversionEngine& engine, std::size_t after) : engine_(engine), after_(after) {}
    void showMessage(const std::string&, Icon) override {}
    Answer ask(const std::string&, Buttons, Icon) override { return Answer::No; }
    void progressStep(std::size_t done) override {
        if (done == after_) engine_.RequestCancel();
    }

private:
    ConversionEngine& engine_;
    std::size_t after_;
};

inline constexpr std::string_view kTemplate =
    "#!version:1.0.0.1\n"
    "account.1.label = Front\n"
    "account.3.label = x\n"
    "account.3.password = secret\n"
    "local_time.time_zone = +8\n";

// kTemplate as every device file of the Manual way holds it.
inline constexpr std::string_view kTemplateOut =
    "#!version:1.0.0.1\r\n"
    "account.1.label = Front\r\n"
    "account.3.label = x\r\n"
    "account.3.password = secret\r\n"
    "local_time.time_zone = +8\r\n";

}    // namespace ordalis::test
