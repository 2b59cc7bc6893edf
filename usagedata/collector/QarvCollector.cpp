#include "collector/QarvCollector.h"

QarvCollector::~QarvCollector() = default;
