// The browser suite in webkit.
import { defineSuite } from './suite.mjs';

defineSuite('webkit');
