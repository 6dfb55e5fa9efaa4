// The main window built on the scripted platform, shown and exposed, for shell tests.
#pragma once

#include <QString>
#include <QtTest>

#include "app/Unit1.h"
#include "tests/gui/scripted_platform.h"

namespace glimmer::test {

struct ShownForm {
    ScriptedPlatform platform;
    TForm1 form{platform, {}, "/opt/glimmer/bin/glimmerdraw"};

    ShownForm() {
        form.resize(1400, 1000);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) qFatal("the window was not shown");
    }
    Editor& e() { return form.editor(); }
    // A control by its name; a missing one ends the test run.
    template <typename T = QWidget>
    T* get(const QString& name) {
        auto* w = form.findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
};

}  // namespace glimmer::test
