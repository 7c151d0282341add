// The class information of the shared fixture's probes, for this test program.
#include "tests/vcl/fixture.h"

namespace vcltest {

VCL_IMPLEMENT_CLASS(TProbe);
VCL_IMPLEMENT_CLASS(TProbeWindow);
VCL_IMPLEMENT_CLASS(TProbeForm);

} // namespace vcltest
