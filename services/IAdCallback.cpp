/*
 * Gives the interface its virtual destructor, defined once out of line.
 */
#include "services/IAdCallback.h"

IAdCallback::~IAdCallback() = default;
