// The Java VM's attach and detach functions, registered by QX_CC_RegisterJavaAttachDetach, and the
// helper through which the simulator's own threads get a JNIEnv for the Java callbacks.
#pragma once

#include "QuorixSDK.h"

namespace sim {

// Stores the registration (all null clears it). Threads attached before keep the functions they
// were attached with.
void SetJavaAttachDetach(QX_JAVA_ATTACH_FUNC attach, QX_JAVA_DETACH_FUNC detach, JavaVM* vm);

// The JNIEnv of the calling SDK thread. The first call on a thread attaches it through the
// registered attach function; the environment is kept for the thread's life and the thread is
// detached through the registered detach function when it ends. Null when nothing is registered or
// the attach failed (a later call tries again). Only for threads the simulator started: a thread
// the Java VM already knows must not be attached or detached here.
JNIEnv* AttachedJavaEnv();

}  // namespace sim
