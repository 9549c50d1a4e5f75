/*
 * Answers a screenshot request with a logged warning and false, writing no file.
 */
#include "platform/render/null_renderer.h"

#include "platform/core/log.h"

bool NullRenderer::saveScreenshot(const std::string& path)
{
    Log::warning("No screenshot \"", path, "\": this run has no renderer (set LONGSHOT_OFFSCREEN=1 for offscreen GL)");
    return false;
}
