#pragma once
// Precompiled header: the Qt and standard headers nearly every file includes.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
