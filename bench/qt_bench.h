// The Qt floor's cases, registered only when the bench is built with Qt.
#pragma once

namespace bench {

void RegisterQtBenchmarks();

} // namespace bench
