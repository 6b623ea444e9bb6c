package com.vq.Starfable.wm;

import java.util.ArrayDeque;

// The activity as the test host plays it: get_instance and check_account
// are counted, and each check_account answers with the next scripted
// channel result from a thread of its own, as the channel's account
// service does.
public class Starfable {
    public static native void set_static_this(Object activity);
    public static native void login_success(String json);

    private static final Starfable INSTANCE = new Starfable();
    public static int getInstanceCalls = 0;
    public static int checkAccountCalls = 0;
    public static final ArrayDeque<String> results = new ArrayDeque<>();
    public static Thread lastAnswer;

    public static Object get_instance() {
        getInstanceCalls++;
        return INSTANCE;
    }

    public void check_account() {
        checkAccountCalls++;
        final String result = results.poll();
        if (result == null) return;
        lastAnswer = new Thread(() -> login_success(result), "channel");
        lastAnswer.start();
    }
}
