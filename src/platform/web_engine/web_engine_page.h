// The entry points of the browser-engine module, which the web view loads at its first navigation.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// Makes a browser view inside parent; finished runs with the outcome of every page load.
using YxWebPageCreate = QWidget* (*)(QWidget* parent, std::function<void(bool ok)> finished);
// Loads an address into a view made by the module.
using YxWebPageLoad = void (*)(QWidget* view, const QString& url);

inline constexpr const char* kYxWebPageCreate = "yx_web_page_create";
inline constexpr const char* kYxWebPageLoad = "yx_web_page_load";
