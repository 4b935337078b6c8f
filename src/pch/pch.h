#pragma once

#include <QtCore>
#include <QtGui>
#include <QtSql>
#include <QtWidgets>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
