#pragma once
// A main window on fake services, started as the program starts it.
#include "browser/pane.h"
#include "program/appstate.h"
#include "shell/form1.h"
#include "support/fakes.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace quorvane::test {

class ShellTest : public ::testing::Test {
protected:
    FakeServices fakes;
    AppState state;
    std::unique_ptr<Form1> window;
    // Whether the main window was visible when the first-run prompt came.
    std::vector<bool> promptWhileVisible;
    QString promptAnswer;

    void make() {
        window = std::make_unique<Form1>(fakes.services(), state);
        window->parts.browseForFolder = [this](const QString& message) {
            EXPECT_EQ(message, "To start please select the folder where your plugins are located. Otherwise press Cancel.");
            promptWhileVisible.push_back(window->isVisible());
            return promptAnswer;
        };
    }
    void start(const QString& commandLine = {}) {
        if (!window) make();
        window->Form_Initialize();
        window->Form_Load(commandLine);
    }
    void store(const QString& section, const QString& key, const QString& value) {
        fakes.settings.save(section, key, value);
    }
    static QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }
};

} // namespace quorvane::test
