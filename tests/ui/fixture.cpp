/*
 * Holds the VCL_IMPLEMENT_CLASS half of the probe classes fixture.h declares.
 */
#include "fixture.h"

namespace vcltest {

VCL_IMPLEMENT_CLASS(TProbe);
VCL_IMPLEMENT_CLASS(TProbeWindow);
VCL_IMPLEMENT_CLASS(TProbeForm);

} // namespace vcltest
