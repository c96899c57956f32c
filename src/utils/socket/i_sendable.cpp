/*
 * Defines the virtual destructor, so deleting through ISendable destroys the derived object.
 */
#include "utils/socket/i_sendable.h"

ISendable::~ISendable() = default;
