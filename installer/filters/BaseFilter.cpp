#include "installer/filters/BaseFilter.h"

namespace BramoInstaller::InstallClient {

BaseFilter::BaseFilter(ComponentGraph* graph) : name(QStringLiteral("BaseFilter")), graph(graph) {}

BaseFilter::~BaseFilter() = default;

} // namespace BramoInstaller::InstallClient
