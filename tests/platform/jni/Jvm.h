#pragma once
// The test program's Java machine, made on first use (the test listing never starts one).
#include <jni.h>

#include <string>

JNIEnv* jvmEnv();
// Reports a pending Java exception as a test failure and clears it.
void throwIfPending(JNIEnv* env);
jclass javaClass(const char* name);
