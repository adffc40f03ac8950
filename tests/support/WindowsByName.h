#pragma once

#include "AboutBox.h"
#include "MenuWindow.h"
#include "RollWindow.h"
#include "RollWindows.h"

#include <QString>

#include <memory>

// One of the five windows, made alone, by a short name: menu, about, basic, normal or special.
inline std::unique_ptr<QWidget> windowNamed(const QString& name, dice::UniformSource& source) {
    if (name == QLatin1String("menu")) {
        return std::make_unique<MenuWindow>();
    }
    if (name == QLatin1String("about")) {
        return std::make_unique<AboutBox>();
    }
    const RollWindowKind kind = name == QLatin1String("basic")    ? RollWindowKind::Basic
                                : name == QLatin1String("normal") ? RollWindowKind::Normal
                                                                  : RollWindowKind::Special;
    return std::unique_ptr<QWidget>(createRollWindow(kind, source));
}
